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
#include "app/SimTally.h"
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
    std::int64_t index = 0;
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
    std::int64_t games = 0;  // per level and bot
    std::uint64_t seed = 1;
    int jobs = 1;
    bool keepMoves = true;  // only the JSON lines need every game's moves
    // Called with each finished game in plan order (level, then bot, then index), one call at a
    // time, as soon as the games before it are through; none when empty.
    std::function<void(const SimGame&)> onGame;
};

struct SimResults {
    std::vector<SimTally> tallies;  // per level and bot, in plan order (level, then bot)
    std::int64_t finished = 0;
    int threads = 0;  // the threads the games were played on
};

inline constexpr int kCurveEvery = 10;
// A game still going after this many swipes is cut off and counted as not ended.
inline constexpr int kMaxSimSwipes = 100000;

// One game from an empty board to its game over.
SimGame PlaySimGame(const SimLevel& level, BotKind bot, std::uint64_t seed, const std::atomic<bool>& stop,
                    bool keepMoves = true);

// Every game of the plan, on up to plan.jobs threads (fewer when the system makes no more; on the
// calling thread when it makes none). Stops taking games once `stop` is set. `progress` is called
// on the calling thread many times a second with the number of games done. Only the games that
// finished before the ones still running are held, for onGame's order.
SimResults PlaySimPlan(const SimPlan& plan, const std::atomic<bool>& stop,
                       const std::function<void(std::int64_t done)>& progress);

}  // namespace quartet
