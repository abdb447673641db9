// The rules' model and the simulator: the three-blast chain of SwipeChainBench played by the model
// (compare with BM_SwipeWithThreeBlastChain8x8 in the same run), whole bot games on a 6 x 6 level
// on one thread and on several, and the cost of a swipe late in one long game against its start.
#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "ChainBoard.h"
#include "app/ModelGame.h"
#include "app/SimGames.h"

namespace {

using namespace quartet;

rules::LevelRules Rules(const char* text) { return *rules::RulesOfLevel(nlohmann::json::parse(text)); }

// Random games here last about 600 to 1,000 swipes.
const char* kSixBySix =
    "{\"boardSize\": 6, \"difficultyLevels\": ["
    "{\"scoreThreshold\": 0, \"colorCount\": 5, \"shapeTypes\": [1, 2, 3], \"shapePercents\": [50, 30, 20]},"
    "{\"scoreThreshold\": 3000, \"colorCount\": 7, \"shapeTypes\": [1, 2, 3, 4], \"shapePercents\": [30, 30, "
    "25, 15]},"
    "{\"scoreThreshold\": 12000, \"colorCount\": 9}]}";

// Three colors of single-color blocks on 8 x 8: random play goes on for many thousand swipes.
const char* kEndless =
    "{\"boardSize\": 8, \"difficultyLevels\": [{\"scoreThreshold\": 0, \"colorCount\": 3, \"shapeTypes\": "
    "[1], "
    "\"shapePercents\": [100]}]}";

void BM_ModelSwipeWithThreeBlastChain8x8(benchmark::State& state) {
    std::vector<std::vector<CellRecord>> stored;
    for (const std::string& cell : bench::ChainBoardCells()) stored.push_back(ParseCellValue(cell).records);
    const rules::LevelRules level = Rules(bench::kChainLevel);
    ModelGame start(level, 1, stored);
    start.Start();
    // As the animated benchmark sets its board up outside the timing, so does this one: copies of
    // the board and the random source are made in batches while the clock is paused.
    constexpr std::size_t kBatch = 1024;
    std::vector<rules::BoardModel> boards;
    std::vector<engine::Random> randoms;
    std::size_t next = kBatch;
    for (auto _ : state) {
        if (next == kBatch) {
            state.PauseTiming();
            boards.assign(kBatch, start.board());
            randoms.assign(kBatch, start.random());
            next = 0;
            state.ResumeTiming();
        }
        rules::BoardModel& board = boards[next];
        rules::TurnResult turn = rules::ApplySwipe(board, level, rules::Swipe::Left, randoms[next]);
        ++next;
        if (board.score != 10 * 3 * 4 || turn.blasts != 3) {
            state.SkipWithError("the swipe did not resolve as a chain of three blasts");
            break;
        }
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(BM_ModelSwipeWithThreeBlastChain8x8)->Unit(benchmark::kMicrosecond);

// Whole games, one after another on one thread: games per second per core.
void BM_SimGame6x6(benchmark::State& state) {
    const BotKind bot = static_cast<BotKind>(state.range(0));
    SimLevel level{1, "", Rules(kSixBySix)};
    std::atomic<bool> stop{false};
    std::uint64_t seed = 1;
    long long swipes = 0, games = 0;
    for (auto _ : state) {
        SimGame g = PlaySimGame(level, bot, seed++, stop, false);
        swipes += g.swipes;
        ++games;
    }
    state.SetItemsProcessed(games);
    state.counters["swipes_per_game"] =
        benchmark::Counter(static_cast<double>(swipes) / std::max(games, 1LL));
    state.SetLabel(NameOf(bot));
}
BENCHMARK(BM_SimGame6x6)
    ->Arg(static_cast<int>(BotKind::Random))
    ->Arg(static_cast<int>(BotKind::Greedy))
    ->Unit(benchmark::kMillisecond);

// 600 random games over J threads, as quartet sim plays them: near-linear means J times the games/s.
void BM_SimRandomPlan6x6(benchmark::State& state) {
    SimPlan plan;
    plan.levels.push_back({1, "", Rules(kSixBySix)});
    plan.bots = {BotKind::Random};
    plan.games = 600;
    plan.jobs = static_cast<int>(state.range(0));
    plan.keepMoves = false;
    std::atomic<bool> stop{false};
    long long games = 0;
    for (auto _ : state) {
        std::vector<SimGame> played = PlaySimPlan(plan, stop, nullptr);
        games += static_cast<long long>(played.size());
    }
    state.SetItemsProcessed(games);
}
BENCHMARK(BM_SimRandomPlan6x6)->Arg(1)->Arg(6)->Arg(15)->UseRealTime()->Unit(benchmark::kMillisecond);

// One game of 5,000 random swipes: the mean cost of swipes 4,000 to 5,000 against the first 100.
void BM_ModelLongGameSwipeCost(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double early = 0, late = 0;
    for (auto _ : state) {
        ModelGame game(Rules(kEndless), 3);
        game.Start();
        SimBot bot(BotKind::Random, 9);
        Clock::time_point mark{};
        for (int i = 0; i < 5000; ++i) {
            if (i == 0 || i == 4000) mark = Clock::now();
            if (game.GameOver()) {
                state.SkipWithError("the long game ended early");
                return;
            }
            game.Swipe(bot.Choose(game.board(), game.level()));
            if (i == 99) early += std::chrono::duration<double>(Clock::now() - mark).count() / 100;
            if (i == 4999) late += std::chrono::duration<double>(Clock::now() - mark).count() / 1000;
        }
    }
    state.counters["first100_us"] = benchmark::Counter(early * 1e6 / static_cast<double>(state.iterations()));
    state.counters["late_us"] = benchmark::Counter(late * 1e6 / static_cast<double>(state.iterations()));
    state.counters["late_over_first"] = benchmark::Counter(early > 0 ? late / early : 0);
}
BENCHMARK(BM_ModelLongGameSwipeCost)->Unit(benchmark::kMillisecond);

}  // namespace
