// Difficulty choice and inheritance over the entries of a level file.
#include "game/Difficulty.h"

#include "game/LevelNumber.h"

namespace quartet {
namespace {

// Picks level entries by score threshold and assembles one difficulty from them. One scan,
// Highest, serves both the choice by score and the search for an entry that supplies a missing
// key; the two differ only in the filter they pass. ChooseDifficulty first refuses malformed
// entries, then chooses one and resolves its three keys separately, so the result can mix values
// from several entries. Failure at any step yields nothing instead of a partial difficulty.
std::optional<int> ThresholdOf(const nlohmann::json& entry) {
    if (!entry.is_object() || !entry.contains("scoreThreshold")) return std::nullopt;
    return ReadLevelNumber(entry["scoreThreshold"]);
}

// "Higher" means a larger threshold; scanning in file order with >= lets a later entry win a tie.
template <class Accept>
std::optional<std::size_t> Highest(const nlohmann::json& entries, Accept accept) {
    std::optional<std::size_t> best;
    int bestThreshold = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::optional<int> t = ThresholdOf(entries[i]);
        if (!t || !accept(entries[i], *t)) continue;
        // Testing best first lets a negative threshold win when it is the first accepted, although
        // bestThreshold starts at 0. With thresholds 0, 50, 50 the result is index 2.
        if (!best || *t >= bestThreshold) {
            best = i;
            bestThreshold = *t;
        }
    }
    return best;
}

std::optional<std::vector<int>> ReadNumberList(const nlohmann::json& value) {
    if (!value.is_array()) return std::nullopt;
    std::vector<int> list;
    list.reserve(value.size());
    for (const nlohmann::json& item : value) {
        std::optional<int> n = ReadLevelNumber(item);
        // One unreadable item rejects the whole list, while an empty array is a valid empty list.
        if (!n) return std::nullopt;
        list.push_back(*n);
    }
    return list;
}

}  // namespace

std::optional<std::size_t> HighestEntryWith(const nlohmann::json& entries, std::string_view key) {
    if (!entries.is_array()) return std::nullopt;
    return Highest(entries,
                   [key](const nlohmann::json& entry, int) { return key.empty() || entry.contains(key); });
}

std::optional<std::size_t> ChooseEntry(const nlohmann::json& entries, int score) {
    if (!entries.is_array()) return std::nullopt;
    std::optional<std::size_t> reached =
        Highest(entries, [score](const nlohmann::json&, int t) { return t <= score; });
    // With thresholds 100 and 500, a score of 300 picks the 100 entry; a score of 50 reaches
    // neither and falls back to the 500 entry.
    return reached ? reached : HighestEntryWith(entries, "");
}

std::optional<std::size_t> SourceOf(const nlohmann::json& entries, std::size_t chosen, std::string_view key) {
    // Indexing a const JSON array past its end is undefined, so the bound is checked before any
    // access.
    if (!entries.is_array() || chosen >= entries.size()) return std::nullopt;
    if (entries[chosen].is_object() && entries[chosen].contains(key)) return chosen;
    return HighestEntryWith(entries, key);
}

std::optional<Difficulty> ChooseDifficulty(const nlohmann::json& level, int score) {
    if (!level.is_object() || !level.contains("difficultyLevels")) return std::nullopt;
    const nlohmann::json& entries = level["difficultyLevels"];
    if (!entries.is_array()) return std::nullopt;
    // A threshold that cannot be read would silently drop its entry from the choice; refuse instead.
    for (const nlohmann::json& entry : entries) {
        if (!entry.is_object()) return std::nullopt;
        // An entry may leave the threshold out: it then can't be chosen or inherited from, but
        // doesn't spoil the level.
        if (entry.contains("scoreThreshold") && !ThresholdOf(entry)) return std::nullopt;
    }

    std::optional<std::size_t> chosen = ChooseEntry(entries, score);
    if (!chosen) return std::nullopt;
    std::optional<std::size_t> colorSource = SourceOf(entries, *chosen, "colorCount");
    std::optional<std::size_t> typesSource = SourceOf(entries, *chosen, "shapeTypes");
    std::optional<std::size_t> percentsSource = SourceOf(entries, *chosen, "shapePercents");
    if (!colorSource || !typesSource || !percentsSource) return std::nullopt;

    // Reading an absent key from const JSON is undefined; SourceOf returns only entries that
    // contain the key asked for.
    std::optional<int> colorCount = ReadLevelNumber(entries[*colorSource]["colorCount"]);
    std::optional<std::vector<int>> types = ReadNumberList(entries[*typesSource]["shapeTypes"]);
    std::optional<std::vector<int>> percents = ReadNumberList(entries[*percentsSource]["shapePercents"]);
    if (!colorCount || !types || !percents) return std::nullopt;
    return Difficulty{*colorCount, std::move(*types), std::move(*percents)};
}

}  // namespace quartet
