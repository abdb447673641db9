// Level file validation: JSON syntax, key types and ranges, then every entry's difficulty as the
// game would resolve it, then the entries no score reaches.
#include "game/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>

#include "game/ColorCount.h"
#include "game/Difficulty.h"
#include "game/LevelNumber.h"
#include "game/PieceKinds.h"
#include "platform/Format.h"

namespace quartet {
namespace {

using Json = nlohmann::json;
using Lines = std::vector<std::string>;

constexpr int kMaxBlockType = static_cast<int>(kBlockTypes.size());

std::string EntryName(std::size_t i) {
    return "difficultyLevels[" + engine::FormatInt(static_cast<long long>(i)) + "]";
}

std::string KeyName(std::size_t i, std::string_view key) { return EntryName(i) + "." + std::string(key); }

std::string Num(long long n) { return engine::FormatInt(n); }

// Why `value` is not a number whose truncation fits an int, or nothing when it is one.
std::optional<std::string> NumberProblem(const Json& value, const std::string& name) {
    if (!value.is_number()) return name + " is not a number";
    if (!ReadLevelNumber(value))
        return name + " is " + engine::FormatDouble(value.get<double>()) + ", out of range";
    return std::nullopt;
}

std::optional<std::string> CheckNumber(const Json& value, const std::string& name, int low, int high,
                                       std::string_view allowed) {
    if (auto problem = NumberProblem(value, name)) return problem;
    int n = *ReadLevelNumber(value);
    if (n < low || n > high) return name + " is " + Num(n) + ", not " + std::string(allowed);
    return std::nullopt;
}

// Every item of the list that is wrong gets its own line. True when the list is sound.
bool CheckNumberList(const Json& value, const std::string& name, int low, int high, std::string_view allowed,
                     Lines& errors) {
    if (!value.is_array()) {
        errors.push_back(name + " is not an array of numbers");
        return false;
    }
    bool sound = true;
    for (std::size_t k = 0; k < value.size(); ++k) {
        std::string itemName = name + "[" + Num(static_cast<long long>(k)) + "]";
        if (auto problem = CheckNumber(value[k], itemName, low, high, allowed)) {
            errors.push_back(*problem);
            sound = false;
        }
    }
    return sound;
}

// Which of an entry's keys can be relied on: absent or valid. Resolving a difficulty through a
// broken key would only repeat its problem in other words.
struct EntryKeys {
    bool colorCount = true;
    bool shapeTypes = true;
    bool shapePercents = true;
};

EntryKeys CheckEntryKeys(const Json& entry, std::size_t i, Lines& errors) {
    if (!entry.is_object()) {
        errors.push_back(EntryName(i) + " is not an object");
        return {};
    }
    EntryKeys sound;
    if (entry.contains("scoreThreshold"))
        if (auto problem = NumberProblem(entry["scoreThreshold"], KeyName(i, "scoreThreshold")))
            errors.push_back(*problem);
    if (entry.contains("colorCount"))
        if (auto problem = CheckNumber(entry["colorCount"], KeyName(i, "colorCount"), 1, kColorCount,
                                       "1 to " + Num(kColorCount))) {
            errors.push_back(*problem);
            sound.colorCount = false;
        }
    if (entry.contains("shapeTypes"))
        sound.shapeTypes = CheckNumberList(entry["shapeTypes"], KeyName(i, "shapeTypes"), 1, kMaxBlockType,
                                           "a block type 1 to " + Num(kMaxBlockType), errors);
    if (entry.contains("shapePercents")) {
        const Json& percents = entry["shapePercents"];
        sound.shapePercents =
            CheckNumberList(percents, KeyName(i, "shapePercents"), 0, 100, "0 to 100", errors);
        if (sound.shapePercents) {
            long long sum = 0;
            for (const Json& p : percents) sum += *ReadLevelNumber(p);
            if (sum != 100) {
                errors.push_back(KeyName(i, "shapePercents") + " sums to " + Num(sum) + ", not 100");
                sound.shapePercents = false;
            }
        }
    }
    return sound;
}

std::vector<int> NumberList(const Json& value) {
    std::vector<int> list;
    for (const Json& item : value) list.push_back(*ReadLevelNumber(item));
    return list;
}

// "shapeTypes" or "shapeTypes inherited from difficultyLevels[4]", for reasons about entry i.
std::string Describe(std::string_view key, std::size_t source, std::size_t i) {
    if (source == i) return std::string(key);
    return std::string(key) + " inherited from " + EntryName(source);
}

// The difficulty entry i stands for, after inheritance: lengths agree and there are enough colors
// for every block type it can draw (type k needs k distinct colors). Only keys already found sound
// are resolved.
void CheckEffectiveEntry(const Json& entries, std::size_t i, const std::vector<EntryKeys>& sound,
                         Lines& errors) {
    std::size_t colorSource = *SourceOf(entries, i, "colorCount");
    std::size_t typesSource = *SourceOf(entries, i, "shapeTypes");
    std::size_t percentsSource = *SourceOf(entries, i, "shapePercents");
    if (!sound[typesSource].shapeTypes || !sound[percentsSource].shapePercents) return;
    std::vector<int> types = NumberList(entries[typesSource]["shapeTypes"]);
    std::vector<int> percents = NumberList(entries[percentsSource]["shapePercents"]);

    if (types.size() != percents.size()) {
        errors.push_back(EntryName(i) + ": " + Describe("shapeTypes", typesSource, i) + " has " +
                         Num(static_cast<long long>(types.size())) + " entries but " +
                         Describe("shapePercents", percentsSource, i) + " has " +
                         Num(static_cast<long long>(percents.size())));
        return;
    }
    if (!sound[colorSource].colorCount) return;
    int colorCount = *ReadLevelNumber(entries[colorSource]["colorCount"]);
    // Only drawable types need colors: the draw stops at the first running sum that reaches it,
    // so a later type with 0 percent is never drawn, while the first type always can be.
    int needed = 1, neededBy = 1;
    for (std::size_t k = 0; k < types.size(); ++k)
        if (k == 0 || percents[k] > 0)
            if (const BlockType* type = BlockTypeRow(types[k]); type && type->colors > needed) {
                needed = type->colors;
                neededBy = type->type;
            }
    if (colorCount < needed) {
        std::string reason = colorSource == i ? KeyName(i, "colorCount") + " is " + Num(colorCount)
                                              : EntryName(i) + ": " + Describe("colorCount", colorSource, i) +
                                                    " is " + Num(colorCount);
        errors.push_back(reason + ", too few for block type " + Num(neededBy) + " in " +
                         Describe("shapeTypes", typesSource, i) + " (needs " + Num(needed) + " colors)");
    }
}

// A truncated size for a reason: as an integer when it is one, so -0.5 reads "0", not "-0".
std::string FormatTruncated(double truncated) {
    if (truncated >= -1e15 && truncated <= 1e15) return Num(static_cast<long long>(truncated));
    return engine::FormatDouble(truncated);
}

std::optional<std::string> CheckBoardSize(const Json& level) {
    if (!level.contains("boardSize")) return "boardSize is missing";
    const Json& size = level["boardSize"];
    if (!size.is_number()) return "boardSize is not a number";
    double truncated = std::trunc(size.get<double>());
    if (truncated < 1) return "boardSize is " + FormatTruncated(truncated) + ", not 1 or more";
    if (truncated > kMaxBoardSize)
        return "boardSize is " + FormatTruncated(truncated) + ", larger than the " + Num(kMaxBoardSize) +
               " cells a side the screen can show";
    return std::nullopt;
}

void CheckDifficultyLevels(const Json& level, Lines& errors) {
    if (!level.contains("difficultyLevels")) {
        errors.push_back("difficultyLevels is missing");
        return;
    }
    const Json& entries = level["difficultyLevels"];
    if (!entries.is_array()) {
        errors.push_back("difficultyLevels is not an array");
        return;
    }
    std::vector<EntryKeys> sound;
    for (std::size_t i = 0; i < entries.size(); ++i) sound.push_back(CheckEntryKeys(entries[i], i, errors));

    if (!HighestEntryWith(entries, "")) {
        errors.push_back("no entry of difficultyLevels has scoreThreshold");
        return;
    }
    bool provided = true;
    for (std::string_view key : {"colorCount", "shapeTypes", "shapePercents"}) {
        if (!HighestEntryWith(entries, key)) {
            errors.push_back("no entry of difficultyLevels has both scoreThreshold and " + std::string(key));
            provided = false;
        }
    }
    if (!provided) return;
    // Entries without a threshold are never chosen, but they are checked the same way: a level
    // that only works because a broken entry is unreachable is a level about to break.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].is_object()) CheckEffectiveEntry(entries, i, sound, errors);
}

// Entries that no score from 0 up chooses. The chosen entry only changes at a threshold, so
// trying score 0 and every threshold at or above it finds all the entries that can be chosen.
Lines UnreachableEntries(const Json& entries) {
    std::vector<bool> chosen(entries.size(), false);
    std::vector<std::optional<int>> thresholds(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].contains("scoreThreshold"))
            thresholds[i] = ReadLevelNumber(entries[i]["scoreThreshold"]);
    const std::size_t atZero = *ChooseEntry(entries, 0);
    chosen[atZero] = true;
    for (const std::optional<int>& t : thresholds)
        if (t && *t >= 0) chosen[*ChooseEntry(entries, *t)] = true;

    Lines warnings;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (chosen[i]) continue;
        if (!thresholds[i]) {
            warnings.push_back(EntryName(i) + " has no scoreThreshold, so no score chooses it");
            continue;
        }
        std::size_t later = i;
        for (std::size_t j = i + 1; j < entries.size(); ++j)
            if (thresholds[j] == thresholds[i]) later = j;
        if (later != i)
            warnings.push_back(EntryName(i) + " is never chosen: " + EntryName(later) +
                               " has the same scoreThreshold " + Num(*thresholds[i]) + " and comes later");
        else
            warnings.push_back(EntryName(i) + " is never chosen: its scoreThreshold " + Num(*thresholds[i]) +
                               " is below 0 and " + EntryName(atZero) + " applies from score 0");
    }
    return warnings;
}

}  // namespace

FileCheck<nlohmann::json> CheckLevel(const std::string& text) {
    FileCheck<Json> check;
    std::optional<Json> read = ReadJsonObject(text, check.errors);
    if (!read) return check;
    Json& level = *read;
    if (auto problem = CheckBoardSize(level)) check.errors.push_back(*problem);
    CheckDifficultyLevels(level, check.errors);
    if (!check.errors.empty()) return check;
    check.warnings = UnreachableEntries(level["difficultyLevels"]);
    check.value = std::move(level);
    return check;
}

engine::Result<nlohmann::json> ParseAndValidateLevel(const std::string& text) {
    FileCheck<Json> check = CheckLevel(text);
    if (!check.value) return engine::Result<Json>::Fail(check.errors.front());
    return std::move(*check.value);
}

}  // namespace quartet
