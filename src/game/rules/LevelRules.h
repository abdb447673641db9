// What the rules need of a level file: the board size and the difficulty as a step function of the
// score, worked out once from the file's entries by the game's own difficulty choice.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "game/Difficulty.h"

namespace quartet::rules {

struct DifficultyStep {
    int threshold = 0;
    std::size_t entry = 0;  // the entry of "difficultyLevels" chosen from this threshold on
    Difficulty difficulty;
};

struct LevelRules {
    int boardSize = 0;
    // Ascending distinct thresholds; a score below the first plays the last.
    std::vector<DifficultyStep> steps;

    // The step in force at `score`, or -1 when the level has none.
    int StepAt(int score) const;
};

// The rules of a validated level object; nothing when its difficulty cannot be chosen at all.
std::optional<LevelRules> RulesOfLevel(const nlohmann::json& level);

}  // namespace quartet::rules
