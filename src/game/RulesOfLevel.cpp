// A level file's difficulty steps, each chosen by the game's own difficulty choice.
#include "game/RulesOfLevel.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "game/Difficulty.h"
#include "game/LevelNumber.h"

namespace quartet::rules {

std::optional<LevelRules> RulesOfLevel(const nlohmann::json& level) {
    if (!level.is_object() || !level.contains("boardSize") || !level.contains("difficultyLevels"))
        return std::nullopt;
    std::optional<int> size = ReadLevelNumber(level["boardSize"]);
    const nlohmann::json& entries = level["difficultyLevels"];
    if (!size || !entries.is_array()) return std::nullopt;
    std::vector<int> thresholds;
    // An entry without a readable threshold is skipped rather than failing the whole level.
    // Thresholds are truncated as they are read, so 99.9 counts as 99.
    for (const nlohmann::json& entry : entries)
        if (entry.is_object() && entry.contains("scoreThreshold"))
            if (std::optional<int> t = ReadLevelNumber(entry["scoreThreshold"])) thresholds.push_back(*t);
    // std::unique drops only neighbouring equals, so the sort has to come first. Thresholds 200,
    // 0, 200 become 0, 200, which keeps the steps strictly ascending with one step per score.
    std::sort(thresholds.begin(), thresholds.end());
    thresholds.erase(std::unique(thresholds.begin(), thresholds.end()), thresholds.end());

    LevelRules rules;
    rules.boardSize = *size;
    for (int t : thresholds) {
        // Both choices are made at the same score t, and if either gives nothing the whole level
        // is refused, so no step is silently left out.
        std::optional<Difficulty> d = ChooseDifficulty(level, t);
        std::optional<std::size_t> entry = ChooseEntry(entries, t);
        if (!d || !entry) return std::nullopt;
        rules.steps.push_back({t, *entry, std::move(*d)});
    }
    // An empty list, or one with no readable threshold, ends here, so returned rules hold at least
    // one step.
    if (rules.steps.empty()) return std::nullopt;
    return rules;
}

}  // namespace quartet::rules
