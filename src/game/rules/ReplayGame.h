// Playing a decoded replay code on the rules' model: the check a code must pass before its score is
// believed (its level's fingerprint, a daily's seed, no swipe after the game ended) and what the
// game came to. Used by `quartet replay`, the daily board's result and a score server alike.
#pragma once

#include <functional>

#include "game/rules/BoardModel.h"
#include "game/rules/LevelRules.h"
#include "game/rules/ReplayCode.h"
#include "platform/Result.h"

namespace quartet::rules {

struct ReplayOutcome {
    BoardModel board;      // the final board, with its score and whether the game is over
    int longestChain = 0;  // the most blasts of one turn (the start's included)
};

// `level` must be the rules of the level file the code names. The game starts on an empty board
// from the code's seed, as every recorded game does. `keepGoing`, when given, is asked every few
// thousand swipes; a false answer refuses the code as taking too long (a server's bound on time).
engine::Result<ReplayOutcome> ReplayGame(const Replay& replay, const LevelRules& level,
                                         const std::function<bool()>& keepGoing = {});

}  // namespace quartet::rules
