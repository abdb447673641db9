// LevelFacts: what the screens that list the levels say of one: its board's side and its goal,
// read from its file.
#pragma once

#include <optional>

#include "game/LevelGoal.h"

namespace quartet {

struct LevelFacts {
    int boardSize = 0;  // 0 when the file cannot be played
    std::optional<LevelGoal> goal;

    // The facts of level k's file in the game's resources.
    static LevelFacts Of(int k);
};

}  // namespace quartet
