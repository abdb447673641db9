// The difficulty steps of a level, taken from ChooseDifficulty at each threshold: the choice only
// changes where a threshold is crossed, so the steps give the same answer at every score.
#include "game/rules/LevelRules.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "game/LevelNumber.h"

namespace quartet::rules {

int LevelRules::StepAt(int score) const {
    if (steps.empty()) return -1;
    // The last step whose threshold the score reaches; below them all, the highest.
    auto after = std::upper_bound(steps.begin(), steps.end(), score,
                                  [](int s, const DifficultyStep& step) { return s < step.threshold; });
    if (after == steps.begin()) return static_cast<int>(steps.size()) - 1;
    return static_cast<int>(after - steps.begin()) - 1;
}

std::optional<LevelRules> RulesOfLevel(const nlohmann::json& level) {
    if (!level.is_object() || !level.contains("boardSize") || !level.contains("difficultyLevels"))
        return std::nullopt;
    std::optional<int> size = ReadLevelNumber(level["boardSize"]);
    const nlohmann::json& entries = level["difficultyLevels"];
    if (!size || !entries.is_array()) return std::nullopt;
    std::vector<int> thresholds;
    for (const nlohmann::json& entry : entries)
        if (entry.is_object() && entry.contains("scoreThreshold"))
            if (std::optional<int> t = ReadLevelNumber(entry["scoreThreshold"])) thresholds.push_back(*t);
    std::sort(thresholds.begin(), thresholds.end());
    thresholds.erase(std::unique(thresholds.begin(), thresholds.end()), thresholds.end());

    LevelRules rules;
    rules.boardSize = *size;
    for (int t : thresholds) {
        std::optional<Difficulty> d = ChooseDifficulty(level, t);
        std::optional<std::size_t> entry = ChooseEntry(entries, t);
        if (!d || !entry) return std::nullopt;
        rules.steps.push_back({t, *entry, std::move(*d)});
    }
    if (rules.steps.empty()) return std::nullopt;
    return rules;
}

}  // namespace quartet::rules
