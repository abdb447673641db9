// Playing the simulator's games on a pool of threads.
#include "app/SimGames.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include "app/ModelGame.h"

namespace quartet {

// Plays every game of a plan on a pool of threads and returns one tally per level and bot.
// PlaySimPlan numbers the games as tasks in plan order, and each worker claims the next number,
// plays it with PlaySimGame and adds it to its own tallies. These are merged only after the
// threads are joined, so they need no lock. What the workers do share is the task counters and the
// map that puts games in order for onGame. A set stop flag ends a game early and leaves its done
// false, which keeps it out of tallies and callbacks.
SimGame PlaySimGame(const SimLevel& level, BotKind bot, std::uint64_t seed, const std::atomic<bool>& stop,
                    bool keepMoves) {
    SimGame game;
    game.seed = seed;
    const auto& steps = level.rules.steps;
    game.reachedAt.assign(steps.size(), -1);
    // One jump in score can pass several steps, so every step is checked. The test for a negative
    // entry keeps the first swipe.
    auto markReached = [&](int score, int swipe) {
        for (std::size_t s = 0; s < steps.size(); ++s)
            if (steps[s].threshold <= score && game.reachedAt[s] < 0) game.reachedAt[s] = swipe;
    };

    ModelGame model(level.rules, seed);
    // The bot gets its own seed, derived from the game's by wrapping unsigned arithmetic, so a
    // replay repeats both the board and the bot's choices.
    SimBot player(bot, seed * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL);
    model.Start();
    markReached(model.board().score, 0);
    game.curve.push_back(model.board().score);
    game.longestChain = model.lastTurn().Blasts();
    static constexpr char kLetter[] = {'L', 'U', 'R', 'D'};
    while (!model.GameOver() && game.swipes < kMaxSimSwipes) {
        if (stop.load(std::memory_order_relaxed)) return game;
        rules::Swipe swipe = player.Choose(model.board(), model.level());
        model.Swipe(swipe);
        ++game.swipes;
        if (keepMoves) game.moves += kLetter[static_cast<int>(swipe)];
        const rules::BoardModel& board = model.board();
        game.longestChain = std::max(game.longestChain, model.lastTurn().Blasts());
        markReached(board.score, game.swipes);
        // Entry k is the score after k * kCurveEvery swipes, so a game of 37 swipes leaves four
        // entries: 0, 10, 20 and 30.
        if (game.swipes % kCurveEvery == 0) game.curve.push_back(board.score);
    }
    game.done = true;
    game.ended = model.GameOver();
    game.score = model.board().score;
    game.colorsAtEnd = model.board().difficulty.colorCount;
    return game;
}

SimResults PlaySimPlan(const SimPlan& plan, const std::atomic<bool>& stop,
                       const std::function<void(std::int64_t done)>& progress) {
    const std::int64_t perLevel = static_cast<std::int64_t>(plan.bots.size()) * plan.games;
    const std::int64_t total = static_cast<std::int64_t>(plan.levels.size()) * perLevel;
    const std::size_t kinds = plan.levels.size() * plan.bots.size();
    SimResults results;
    // Games that finished before one ahead of them, held until onGame can have them in order.
    std::mutex ordering;
    std::map<std::int64_t, SimGame> waiting;
    std::int64_t nextInOrder = 0;
    // If task 2 ends first it waits in the map; once 0 and 1 are in, all three go out in one pass.
    // The lock is held during onGame, so calls never overlap.
    auto inOrder = [&](std::int64_t task, SimGame game) {
        std::lock_guard lock(ordering);
        waiting.emplace(task, std::move(game));
        for (auto it = waiting.begin(); it != waiting.end() && it->first == nextInOrder;
             it = waiting.erase(it)) {
            // An interrupted game is not reported but still advances the order, or the games after
            // it would stay held.
            if (it->second.done) plan.onGame(it->second);
            ++nextInOrder;
        }
    };
    // With 8 jobs and 3 games, 3 threads are wanted. An empty plan still gives 1, which keeps the
    // clamp's bounds valid.
    const int wanted =
        static_cast<int>(std::clamp<std::int64_t>(plan.jobs, 1, std::max<std::int64_t>(total, 1)));
    // Each thread tallies its own games; the tallies are added up once every thread is through.
    std::vector<std::vector<SimTally>> tallies(static_cast<std::size_t>(wanted),
                                               std::vector<SimTally>(kinds));
    std::atomic<std::int64_t> next{0};
    std::atomic<std::int64_t> done{0};
    std::atomic<int> exited{0};
    auto work = [&](std::vector<SimTally>& mine) {
        for (;;) {
            std::int64_t task = stop.load(std::memory_order_relaxed) ? total : next.fetch_add(1);
            if (task >= total) {
                exited.fetch_add(1);
                return;
            }
            // With 2 bots and 5 games perLevel is 10, so task 17 is level 1, bot 7 / 5 = 1, index
            // 2.
            const auto level = static_cast<std::size_t>(task / perLevel);
            const auto bot = static_cast<std::size_t>(task % perLevel / plan.games);
            const std::int64_t index = task % plan.games;
            SimGame g = PlaySimGame(plan.levels[level], plan.bots[bot],
                                    plan.seed + static_cast<std::uint64_t>(index), stop, plan.keepMoves);
            g.level = static_cast<int>(level);
            g.bot = static_cast<int>(bot);
            g.index = index;
            if (g.done) {
                mine[level * plan.bots.size() + bot].Add(g);
                done.fetch_add(1);
            }
            if (plan.onGame) {
                // The curve is already in the tally, so it is dropped before the game may have to
                // wait in memory.
                g.curve = {};
                inOrder(task, std::move(g));
            }
        }
    };
    std::vector<std::thread> workers;
    for (std::size_t j = 0; j < static_cast<std::size_t>(wanted); ++j) {
        try {
            workers.emplace_back(work, std::ref(tallies[j]));
        } catch (const std::system_error&) {
            break;  // the system makes no more threads: the ones made take every game
        }
    }
    results.threads = std::max(1, static_cast<int>(workers.size()));
    // Here exited ends at 1 with no workers, so the waiting loop below is skipped.
    if (workers.empty()) work(tallies[0]);
    // The calling thread reports progress until every worker is through.
    while (exited.load() < static_cast<int>(workers.size())) {
        if (progress) progress(done.load());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Joining comes before the merge: only then are the workers' tallies and the waiting map free
    // of writers.
    for (std::thread& w : workers) w.join();
    if (progress) progress(done.load());
    // After a stop, the games behind one never started.
    if (plan.onGame)
        for (const auto& [task, game] : waiting)
            if (game.done) plan.onGame(game);
    results.tallies.resize(kinds);
    for (const std::vector<SimTally>& mine : tallies)
        for (std::size_t k = 0; k < kinds; ++k) results.tallies[k].Merge(mine[k]);
    results.finished = done.load();
    return results;
}

}  // namespace quartet
