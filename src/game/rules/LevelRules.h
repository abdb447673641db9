// What the rules need of a level: the board size and the difficulty as a step function of the score
// (RulesOfLevel works it out from a level file).
#pragma once

#include <cstddef>
#include <vector>

#include "game/rules/Difficulty.h"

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

}  // namespace quartet::rules
