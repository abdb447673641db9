// Level file validation: JSON syntax, key types and ranges, then every entry's difficulty as the
// game would resolve it, then the entries no score reaches. Each step is one pass over the
// entries (or one sort), so a file of a million entries checks about as fast as it parses.
#include "game/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>

#include "game/ColorCount.h"
#include "game/Difficulty.h"
#include "game/LevelGoal.h"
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

// Names of what is checked are made only for a reason: a sound file of many entries builds none.
using NameOf = std::string (*)(std::size_t entry, std::string_view key, std::size_t item);

std::string EntryKeyName(std::size_t i, std::string_view key, std::size_t) { return KeyName(i, key); }

std::string EntryItemName(std::size_t i, std::string_view key, std::size_t k) {
    return KeyName(i, key) + "[" + Num(static_cast<long long>(k)) + "]";
}

struct Named {
    std::size_t entry;
    std::string_view key;
    std::size_t item = 0;
    NameOf name = EntryKeyName;
    std::string operator()() const { return name(entry, key, item); }
};

// Why `value` is not a number whose truncation fits an int, or nothing when it is one.
std::optional<std::string> NumberProblem(const Json& value, const Named& name) {
    if (!value.is_number()) return name() + " is not a number";
    if (!ReadLevelNumber(value))
        return name() + " is " + engine::FormatDouble(value.get<double>()) + ", out of range";
    return std::nullopt;
}

std::optional<std::string> CheckNumber(const Json& value, const Named& name, int low, int high,
                                       std::string_view allowed) {
    if (auto problem = NumberProblem(value, name)) return problem;
    int n = *ReadLevelNumber(value);
    if (n < low || n > high) return name() + " is " + Num(n) + ", not " + std::string(allowed);
    return std::nullopt;
}

// Every item of the list that is wrong gets its own line. True when the list is sound.
bool CheckNumberList(const Json& value, std::size_t i, std::string_view key, int low, int high,
                     std::string_view allowed, Lines& errors) {
    if (!value.is_array()) {
        errors.push_back(KeyName(i, key) + " is not an array of numbers");
        return false;
    }
    bool sound = true;
    for (std::size_t k = 0; k < value.size(); ++k) {
        if (auto problem = CheckNumber(value[k], Named{i, key, k, EntryItemName}, low, high, allowed)) {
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

const std::string& ColorsAllowed() {
    static const std::string allowed = "1 to " + Num(kColorCount);
    return allowed;
}

const std::string& TypesAllowed() {
    static const std::string allowed = "a block type 1 to " + Num(kMaxBlockType);
    return allowed;
}

const Json* Find(const Json& entry, std::string_view key) {
    auto it = entry.find(key);
    return it == entry.end() ? nullptr : &*it;
}

EntryKeys CheckEntryKeys(const Json& entry, std::size_t i, Lines& errors) {
    if (!entry.is_object()) {
        errors.push_back(EntryName(i) + " is not an object");
        return {};
    }
    EntryKeys sound;
    if (const Json* threshold = Find(entry, "scoreThreshold"))
        if (auto problem = NumberProblem(*threshold, Named{i, "scoreThreshold"})) errors.push_back(*problem);
    if (const Json* colors = Find(entry, "colorCount"))
        if (auto problem = CheckNumber(*colors, Named{i, "colorCount"}, 1, kColorCount, ColorsAllowed())) {
            errors.push_back(*problem);
            sound.colorCount = false;
        }
    if (const Json* types = Find(entry, "shapeTypes"))
        sound.shapeTypes = CheckNumberList(*types, i, "shapeTypes", 1, kMaxBlockType, TypesAllowed(), errors);
    if (const Json* percents = Find(entry, "shapePercents")) {
        sound.shapePercents = CheckNumberList(*percents, i, "shapePercents", 0, 100, "0 to 100", errors);
        if (sound.shapePercents) {
            long long sum = 0;
            for (const Json& p : *percents) sum += *ReadLevelNumber(p);
            if (sum != 100) {
                errors.push_back(KeyName(i, "shapePercents") + " sums to " + Num(sum) + ", not 100");
                sound.shapePercents = false;
            }
        }
    }
    return sound;
}

// "shapeTypes" or "shapeTypes inherited from difficultyLevels[4]", for reasons about entry i.
std::string Describe(std::string_view key, std::size_t source, std::size_t i) {
    if (source == i) return std::string(key);
    return std::string(key) + " inherited from " + EntryName(source);
}

// The most colors any drawable type of a list needs, and the first type that needs them. Only
// drawable types count: the draw stops at the first running sum that reaches it, so a later type
// with 0 percent is never drawn, while the first type always can be.
struct ColorsNeeded {
    int colors = 1;
    int byType = 1;
};

ColorsNeeded NeededColors(const Json& types, const Json& percents) {
    ColorsNeeded needed;
    for (std::size_t k = 0; k < types.size(); ++k)
        if (k == 0 || *ReadLevelNumber(percents[k]) > 0)
            if (const BlockType* type = BlockTypeRow(*ReadLevelNumber(types[k]));
                type && type->colors > needed.colors)
                needed = {type->colors, type->type};
    return needed;
}

// Where each key comes from for an entry that leaves it out: the same entry for all of them (the
// highest with a threshold and the key), found once.
struct Inheritance {
    std::size_t colors;
    std::size_t types;
    std::size_t percents;
    // What the types and percents every entry leaving both out inherits need, worked out once.
    std::optional<ColorsNeeded> inheritedNeed;
};

// The difficulty entry i stands for, after inheritance: lengths agree and there are enough colors
// for every block type it can draw (type k needs k distinct colors). Only keys already found sound
// are resolved.
void CheckEffectiveEntry(const Json& entries, std::size_t i, const std::vector<EntryKeys>& sound,
                         Inheritance& inherited, Lines& errors) {
    const Json& entry = entries[i];
    const Json* ownTypes = Find(entry, "shapeTypes");
    const Json* ownPercents = Find(entry, "shapePercents");
    const Json* ownColors = Find(entry, "colorCount");
    std::size_t colorSource = ownColors ? i : inherited.colors;
    std::size_t typesSource = ownTypes ? i : inherited.types;
    std::size_t percentsSource = ownPercents ? i : inherited.percents;
    if (!sound[typesSource].shapeTypes || !sound[percentsSource].shapePercents) return;
    const Json& types = ownTypes ? *ownTypes : entries[typesSource]["shapeTypes"];
    const Json& percents = ownPercents ? *ownPercents : entries[percentsSource]["shapePercents"];

    if (types.size() != percents.size()) {
        errors.push_back(EntryName(i) + ": " + Describe("shapeTypes", typesSource, i) + " has " +
                         Num(static_cast<long long>(types.size())) + " entries but " +
                         Describe("shapePercents", percentsSource, i) + " has " +
                         Num(static_cast<long long>(percents.size())));
        return;
    }
    if (!sound[colorSource].colorCount) return;
    int colorCount = *ReadLevelNumber(ownColors ? *ownColors : entries[colorSource]["colorCount"]);
    ColorsNeeded needed;
    if (ownTypes || ownPercents) {
        needed = NeededColors(types, percents);
    } else {
        if (!inherited.inheritedNeed) inherited.inheritedNeed = NeededColors(types, percents);
        needed = *inherited.inheritedNeed;
    }
    if (colorCount < needed.colors) {
        std::string reason = colorSource == i ? KeyName(i, "colorCount") + " is " + Num(colorCount)
                                              : EntryName(i) + ": " + Describe("colorCount", colorSource, i) +
                                                    " is " + Num(colorCount);
        errors.push_back(reason + ", too few for block type " + Num(needed.byType) + " in " +
                         Describe("shapeTypes", typesSource, i) + " (needs " + Num(needed.colors) +
                         " colors)");
    }
}

// A truncated size for a reason: as an integer when it is one, so -0.5 reads "0", not "-0".
std::string FormatTruncated(double truncated) {
    if (truncated >= -1e15 && truncated <= 1e15) return Num(static_cast<long long>(truncated));
    return engine::FormatDouble(truncated);
}

std::optional<std::string> CheckBoardSize(const Json& level) {
    const Json* size = Find(level, "boardSize");
    if (!size) return "boardSize is missing";
    if (!size->is_number()) return "boardSize is not a number";
    double truncated = std::trunc(size->get<double>());
    if (truncated < 1) return "boardSize is " + FormatTruncated(truncated) + ", not 1 or more";
    if (truncated > kMaxBoardSize)
        return "boardSize is " + FormatTruncated(truncated) + ", larger than the " + Num(kMaxBoardSize) +
               " cells a side the screen can show";
    return std::nullopt;
}

void CheckDifficultyLevels(const Json& level, Lines& errors) {
    const Json* found = Find(level, "difficultyLevels");
    if (!found) {
        errors.push_back("difficultyLevels is missing");
        return;
    }
    const Json& entries = *found;
    if (!entries.is_array()) {
        errors.push_back("difficultyLevels is not an array");
        return;
    }
    std::vector<EntryKeys> sound;
    sound.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) sound.push_back(CheckEntryKeys(entries[i], i, errors));

    if (!HighestEntryWith(entries, "")) {
        errors.push_back("no entry of difficultyLevels has scoreThreshold");
        return;
    }
    std::optional<std::size_t> sources[3];
    const std::string_view keys[3] = {"colorCount", "shapeTypes", "shapePercents"};
    bool provided = true;
    for (int k = 0; k < 3; ++k) {
        sources[k] = HighestEntryWith(entries, keys[k]);
        if (!sources[k]) {
            errors.push_back("no entry of difficultyLevels has both scoreThreshold and " +
                             std::string(keys[k]));
            provided = false;
        }
    }
    if (!provided) return;
    Inheritance inherited{*sources[0], *sources[1], *sources[2], std::nullopt};
    // Entries without a threshold are never chosen, but they are checked the same way: a level
    // that only works because a broken entry is unreachable is a level about to break.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].is_object()) CheckEffectiveEntry(entries, i, sound, inherited, errors);
}

// Entries that no score from 0 up chooses. The chosen entry only changes at a threshold, and at a
// threshold t >= 0 the last entry with t is chosen; at 0, the last of the highest threshold at or
// below 0 (or of the highest of all, when every threshold is above 0). One sort by threshold, then file
// order, finds them all.
Lines UnreachableEntries(const Json& entries) {
    struct Threshold {
        int value;
        std::size_t entry;
        bool operator<(const Threshold& o) const {
            return value != o.value ? value < o.value : entry < o.entry;
        }
    };
    std::vector<Threshold> sorted;
    std::vector<bool> hasThreshold(entries.size(), false);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (const Json* t = Find(entries[i], "scoreThreshold")) {
            sorted.push_back({*ReadLevelNumber(*t), i});
            hasThreshold[i] = true;
        }
    std::sort(sorted.begin(), sorted.end());
    if (sorted.empty()) return {};  // a level that cannot be played: its problems say so

    // For each entry with a threshold: the last entry sharing it.
    std::vector<std::size_t> lastOfSame(entries.size());
    std::vector<bool> chosen(entries.size(), false);
    for (std::size_t a = 0; a < sorted.size();) {
        std::size_t b = a;
        while (b + 1 < sorted.size() && sorted[b + 1].value == sorted[a].value) ++b;
        for (std::size_t k = a; k <= b; ++k) lastOfSame[sorted[k].entry] = sorted[b].entry;
        if (sorted[a].value >= 0) chosen[sorted[b].entry] = true;
        a = b + 1;
    }
    auto firstAbove = std::upper_bound(sorted.begin(), sorted.end(), Threshold{0, entries.size()});
    const std::size_t atZero =
        firstAbove == sorted.begin() ? sorted.back().entry : std::prev(firstAbove)->entry;
    chosen[atZero] = true;

    Lines warnings;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (chosen[i]) continue;
        if (!hasThreshold[i]) {
            warnings.push_back(EntryName(i) + " has no scoreThreshold, so no score chooses it");
            continue;
        }
        const int threshold = *ReadLevelNumber(entries[i]["scoreThreshold"]);
        if (lastOfSame[i] != i)
            warnings.push_back(EntryName(i) + " is never chosen: " + EntryName(lastOfSame[i]) +
                               " has the same scoreThreshold " + Num(threshold) + " and comes later");
        else
            warnings.push_back(EntryName(i) + " is never chosen: its scoreThreshold " + Num(threshold) +
                               " is below 0 and " + EntryName(atZero) + " applies from score 0");
    }
    return warnings;
}

}  // namespace

Lines LevelProblems(const Json& level) {
    Lines errors;
    if (auto problem = CheckBoardSize(level)) errors.push_back(*problem);
    CheckDifficultyLevels(level, errors);
    for (std::string& problem : LevelGoal::Check(level)) errors.push_back(std::move(problem));
    return errors;
}

Lines LevelWarnings(const Json& level) { return UnreachableEntries(level.at("difficultyLevels")); }

FileCheck<nlohmann::json> CheckLevel(const std::string& text) {
    FileCheck<Json> check;
    std::optional<Json> read = ReadJsonObject(text, check.errors);
    if (!read) return check;
    for (std::string& problem : LevelProblems(*read)) check.errors.push_back(std::move(problem));
    if (!check.errors.empty()) return check;
    check.warnings = LevelWarnings(*read);
    check.value = std::move(*read);
    return check;
}

engine::Result<nlohmann::json> ParseAndValidateLevel(const std::string& text) {
    Lines errors;
    std::optional<Json> level = ReadJsonObject(text, errors);
    if (level && errors.empty()) errors = LevelProblems(*level);
    if (!errors.empty()) return engine::Result<Json>::Fail(errors.front());
    return std::move(*level);
}

}  // namespace quartet
