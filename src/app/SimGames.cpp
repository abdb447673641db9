// Playing the simulator's games on a pool of threads.
#include "app/SimGames.h"

#include <chrono>
#include <thread>

#include "app/ModelGame.h"

namespace quartet {

SimGame PlaySimGame(const SimLevel& level, BotKind bot, std::uint64_t seed, const std::atomic<bool>& stop,
                    bool keepMoves) {
    SimGame game;
    game.seed = seed;
    const auto& steps = level.rules.steps;
    game.reachedAt.assign(steps.size(), -1);
    auto markReached = [&](int score, int swipe) {
        for (std::size_t s = 0; s < steps.size(); ++s)
            if (steps[s].threshold <= score && game.reachedAt[s] < 0) game.reachedAt[s] = swipe;
    };

    ModelGame model(level.rules, seed);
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
        if (game.swipes % kCurveEvery == 0) game.curve.push_back(board.score);
    }
    game.done = true;
    game.ended = model.GameOver();
    game.score = model.board().score;
    game.colorsAtEnd = model.board().difficulty.colorCount;
    return game;
}

std::vector<SimGame> PlaySimPlan(const SimPlan& plan, const std::atomic<bool>& stop,
                                 const std::function<void(int done)>& progress) {
    const int perLevel = static_cast<int>(plan.bots.size()) * plan.games;
    const int total = static_cast<int>(plan.levels.size()) * perLevel;
    std::vector<SimGame> games(static_cast<std::size_t>(total));
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::atomic<int> exited{0};
    auto work = [&] {
        for (;;) {
            int task = stop.load(std::memory_order_relaxed) ? total : next.fetch_add(1);
            if (task >= total) {
                exited.fetch_add(1);
                return;
            }
            int level = task / perLevel;
            int bot = task % perLevel / plan.games;
            int index = task % plan.games;
            SimGame g = PlaySimGame(plan.levels[static_cast<std::size_t>(level)],
                                    plan.bots[static_cast<std::size_t>(bot)],
                                    plan.seed + static_cast<std::uint64_t>(index), stop, plan.keepMoves);
            g.level = level;
            g.bot = bot;
            g.index = index;
            games[static_cast<std::size_t>(task)] = std::move(g);
            if (games[static_cast<std::size_t>(task)].done) done.fetch_add(1);
        }
    };
    std::vector<std::thread> workers;
    const int jobs = std::max(1, std::min(plan.jobs, total));
    for (int j = 0; j < jobs; ++j) workers.emplace_back(work);
    // The calling thread reports progress until every worker is through.
    while (exited.load() < jobs) {
        if (progress) progress(done.load());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (std::thread& w : workers) w.join();
    if (progress) progress(done.load());
    return games;
}

}  // namespace quartet
