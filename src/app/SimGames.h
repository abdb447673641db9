// Many games of the rules' model played by bots, spread over threads. Game i of every level and
// bot uses seed S + i, so the figures do not depend on the number of threads, and any game can be
// replayed with `quartet script --seed S+i`.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/SimBots.h"
#include "game/rules/LevelRules.h"

namespace quartet {

struct SimLevel {
    int number = 0;  // k of "Level k"
    std::string path;
    rules::LevelRules rules;
};

struct SimGame {
    int level = 0;  // index into the plan's levels
    int bot = 0;    // index into the plan's bots
    int index = 0;
    std::uint64_t seed = 0;
    bool done = false;   // played to its end (or to the swipe limit), not interrupted
    bool ended = false;  // ended by a game over rather than the swipe limit
    int score = 0;
    int swipes = 0;
    int longestChain = 0;
    int colorsAtEnd = 0;
    // The swipe at which the score first reached each difficulty step; -1 when it never did.
    std::vector<int> reachedAt;
    // The score after every kCurveEvery swipes, from the start on.
    std::vector<int> curve;
    std::string moves;  // one letter per swipe: L, U, R, D
};

struct SimPlan {
    std::vector<SimLevel> levels;
    std::vector<BotKind> bots;
    int games = 0;
    std::uint64_t seed = 1;
    int jobs = 1;
    bool keepMoves = true;  // only the JSON lines need every game's moves
};

inline constexpr int kCurveEvery = 10;
// A game still going after this many swipes is cut off and counted as not ended.
inline constexpr int kMaxSimSwipes = 100000;

// One game from an empty board to its game over.
SimGame PlaySimGame(const SimLevel& level, BotKind bot, std::uint64_t seed, const std::atomic<bool>& stop,
                    bool keepMoves = true);

// Every game of the plan, in plan order (level, then bot, then index). Stops taking games once
// `stop` is set; the games not finished then have done = false. `progress` is called on the
// calling thread many times a second with the number of games done.
std::vector<SimGame> PlaySimPlan(const SimPlan& plan, const std::atomic<bool>& stop,
                                 const std::function<void(int done)>& progress);

}  // namespace quartet
