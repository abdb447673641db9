// Level file validation: JSON syntax, key types and ranges, then every entry's difficulty as the
// game would resolve it.
#include "game/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>

#include "game/Difficulty.h"
#include "game/LevelNumber.h"
#include "platform/Format.h"

namespace quartet {
namespace {

using Json = nlohmann::json;
using LevelResult = engine::Result<Json>;

constexpr int kMaxColorCount = 9;
constexpr int kMaxBlockType = 4;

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

std::optional<std::string> CheckNumberList(const Json& value, const std::string& name, int low, int high,
                                           std::string_view allowed) {
    if (!value.is_array()) return name + " is not an array of numbers";
    for (std::size_t k = 0; k < value.size(); ++k) {
        std::string itemName = name + "[" + Num(static_cast<long long>(k)) + "]";
        if (auto problem = CheckNumber(value[k], itemName, low, high, allowed)) return problem;
    }
    return std::nullopt;
}

// Types and ranges of the keys one entry has.
std::optional<std::string> CheckEntryKeys(const Json& entry, std::size_t i) {
    if (!entry.is_object()) return EntryName(i) + " is not an object";
    if (entry.contains("scoreThreshold"))
        if (auto problem = NumberProblem(entry["scoreThreshold"], KeyName(i, "scoreThreshold")))
            return problem;
    if (entry.contains("colorCount"))
        if (auto problem =
                CheckNumber(entry["colorCount"], KeyName(i, "colorCount"), 1, kMaxColorCount, "1 to 9"))
            return problem;
    if (entry.contains("shapeTypes"))
        if (auto problem = CheckNumberList(entry["shapeTypes"], KeyName(i, "shapeTypes"), 1, kMaxBlockType,
                                           "a block type 1 to 4"))
            return problem;
    if (entry.contains("shapePercents")) {
        const Json& percents = entry["shapePercents"];
        if (auto problem = CheckNumberList(percents, KeyName(i, "shapePercents"), 0, 100, "0 to 100"))
            return problem;
        long long sum = 0;
        for (const Json& p : percents) sum += *ReadLevelNumber(p);
        if (sum != 100) return KeyName(i, "shapePercents") + " sums to " + Num(sum) + ", not 100";
    }
    return std::nullopt;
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
// for every block type it can draw (type k needs k distinct colors).
std::optional<std::string> CheckEffectiveEntry(const Json& entries, std::size_t i) {
    std::size_t colorSource = *SourceOf(entries, i, "colorCount");
    std::size_t typesSource = *SourceOf(entries, i, "shapeTypes");
    std::size_t percentsSource = *SourceOf(entries, i, "shapePercents");
    int colorCount = *ReadLevelNumber(entries[colorSource]["colorCount"]);
    std::vector<int> types = NumberList(entries[typesSource]["shapeTypes"]);
    std::vector<int> percents = NumberList(entries[percentsSource]["shapePercents"]);

    if (types.size() != percents.size()) {
        return EntryName(i) + ": " + Describe("shapeTypes", typesSource, i) + " has " +
               Num(static_cast<long long>(types.size())) + " entries but " +
               Describe("shapePercents", percentsSource, i) + " has " +
               Num(static_cast<long long>(percents.size()));
    }
    // Only drawable types need colors: the draw stops at the first running sum that reaches it,
    // so a later type with 0 percent is never drawn, while the first type always can be.
    int needed = 1;
    for (std::size_t k = 0; k < types.size(); ++k)
        if (k == 0 || percents[k] > 0) needed = std::max(needed, types[k]);
    if (colorCount < needed) {
        std::string reason = colorSource == i ? KeyName(i, "colorCount") + " is " + Num(colorCount)
                                              : EntryName(i) + ": " + Describe("colorCount", colorSource, i) +
                                                    " is " + Num(colorCount);
        return reason + ", too few for block type " + Num(needed) + " in " +
               Describe("shapeTypes", typesSource, i) + " (needs " + Num(needed) + " colors)";
    }
    return std::nullopt;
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

std::optional<std::string> CheckDifficultyLevels(const Json& level) {
    if (!level.contains("difficultyLevels")) return "difficultyLevels is missing";
    const Json& entries = level["difficultyLevels"];
    if (!entries.is_array()) return "difficultyLevels is not an array";
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (auto problem = CheckEntryKeys(entries[i], i)) return problem;

    if (!HighestEntryWith(entries, "")) return "no entry of difficultyLevels has scoreThreshold";
    for (std::string_view key : {"colorCount", "shapeTypes", "shapePercents"}) {
        if (!HighestEntryWith(entries, key))
            return "no entry of difficultyLevels has both scoreThreshold and " + std::string(key);
    }
    // Entries without a threshold are never chosen, but they are checked the same way: a level
    // that only works because a broken entry is unreachable is a level about to break.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (auto problem = CheckEffectiveEntry(entries, i)) return problem;
    return std::nullopt;
}

}  // namespace

engine::Result<nlohmann::json> ParseAndValidateLevel(const std::string& text) {
    Json level;
    try {
        level = Json::parse(text);
    } catch (const Json::exception& e) {
        // Syntax errors and numbers too large for a double both land here. e.what() starts with
        // "[json.exception.parse_error.101] "; the rest is the useful part.
        std::string_view what = e.what();
        std::size_t cut = what.find("] ");
        if (cut != std::string_view::npos) what.remove_prefix(cut + 2);
        return LevelResult::Fail("not valid JSON: " + std::string(what));
    }
    if (!level.is_object()) return LevelResult::Fail("the top level is not a JSON object");
    if (auto problem = CheckBoardSize(level)) return LevelResult::Fail(*problem);
    if (auto problem = CheckDifficultyLevels(level)) return LevelResult::Fail(*problem);
    return level;
}

}  // namespace quartet
