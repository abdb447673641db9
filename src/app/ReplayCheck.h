// A replay code checked the way `quartet replay` checks it: decoded, its level file read, every
// swipe played on the rules. The command prints what it came to; the watch plays the same code on
// the animated board and can be held to it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/LevelRulesFile.h"
#include "game/rules/ReplayCode.h"
#include "game/rules/ReplayGame.h"
#include "platform/Resources.h"
#include "platform/Result.h"

namespace quartet {

struct CheckedReplay {
    rules::Replay replay;
    LevelRulesFile level;
    rules::ReplayOutcome outcome;
};

// The code's replay and what it came to, or a one-line reason it holds none.
engine::Result<CheckedReplay> CheckReplayCode(std::string_view code, const engine::Resources& resources);

// What a replayed game came to, as `quartet replay` prints it.
struct ReplayReport {
    int level = 0;
    long long day = -1;  // -1: a level game
    std::size_t swipes = 0;
    long long score = 0;
    int longestChain = 0;
    int boardSize = 0;
    std::vector<std::string> board;  // each cell as the game stores it, in board order
    bool ended = false;

    nlohmann::json ToJson() const;
};

// The report of the rules' replay.
ReplayReport ReportOf(const CheckedReplay& checked);

}  // namespace quartet
