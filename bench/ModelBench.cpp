// The rules' model and the simulator: the three-blast chain of SwipeChainBench played by the model
// (compare with BM_SwipeWithThreeBlastChain8x8 in the same run), whole random games on a 6 x 6
// level on one thread and on several, whole greedy games on 5 x 5, and the cost of a swipe late in
// one long game against its start.
#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "ChainBoard.h"
#include "app/ModelGame.h"
#include "app/SimGames.h"
#include "game/RulesOfLevel.h"

namespace {

using namespace quartet;

rules::LevelRules Rules(const char* text) { return *rules::RulesOfLevel(nlohmann::json::parse(text)); }

// Random games here last about 2,800 swipes on average.
const char* kSixBySix =
    "{\"boardSize\": 6, \"difficultyLevels\": ["
    "{\"scoreThreshold\": 0, \"colorCount\": 5, \"shapeTypes\": [1, 2, 3], \"shapePercents\": [50, 30, 20]},"
    "{\"scoreThreshold\": 3000, \"colorCount\": 7, \"shapeTypes\": [1, 2, 3, 4], \"shapePercents\": [30, 30, "
    "25, 15]},"
    "{\"scoreThreshold\": 12000, \"colorCount\": 9}]}";

// A 5 x 5 level whose last entry (nine colors, four single quarters) ends a careful player's game
// too: on 6 x 6 no entry does, so the greedy bot's whole games are timed here.
const char* kFiveByFive = R"({"boardSize": 5, "difficultyLevels": [
    {"scoreThreshold": 0, "colorCount": 6, "shapeTypes": [1, 2], "shapePercents": [75, 25]},
    {"scoreThreshold": 80, "colorCount": 7, "shapeTypes": [1, 2, 3], "shapePercents": [65, 25, 10]},
    {"scoreThreshold": 200, "colorCount": 8, "shapeTypes": [1, 2, 3], "shapePercents": [60, 25, 15]},
    {"scoreThreshold": 400, "colorCount": 9, "shapeTypes": [1, 2, 3, 4], "shapePercents": [50, 25, 15, 10]},
    {"scoreThreshold": 750, "colorCount": 9, "shapeTypes": [1, 2, 3, 4], "shapePercents": [45, 25, 20, 10]},
    {"scoreThreshold": 10000, "colorCount": 9, "shapeTypes": [4], "shapePercents": [100]}]})";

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
    // The animated game's generator runs on from one start to the next; copies of a freshly seeded
    // one would refill the generator's whole state on every swipe's first draw.
    start.random().Range(0, 2);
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
        rules::Turn turn = rules::ApplySwipe(board, level, rules::Swipe::Left, randoms[next]);
        ++next;
        if (board.score != 10 * 3 * 4 || turn.Blasts() != 3) {
            state.SkipWithError("the swipe did not resolve as a chain of three blasts");
            break;
        }
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(BM_ModelSwipeWithThreeBlastChain8x8)->Unit(benchmark::kMicrosecond);

// Whole games, one after another on one thread: games per second per core.
void PlayGames(benchmark::State& state, const char* levelText, BotKind bot) {
    SimLevel level{1, "", Rules(levelText)};
    std::atomic<bool> stop{false};
    std::uint64_t seed = 1;
    long long swipes = 0, games = 0, cutOff = 0;
    for (auto _ : state) {
        SimGame g = PlaySimGame(level, bot, seed++, stop, false);
        swipes += g.swipes;
        cutOff += g.ended ? 0 : 1;
        ++games;
    }
    state.SetItemsProcessed(games);
    state.counters["swipes_per_game"] =
        benchmark::Counter(static_cast<double>(swipes) / std::max(games, 1LL));
    // Games that reached the sim's swipe limit instead of a game over.
    state.counters["cut_off"] = benchmark::Counter(static_cast<double>(cutOff));
    state.SetLabel(NameOf(bot));
}

void BM_SimGame6x6(benchmark::State& state) { PlayGames(state, kSixBySix, BotKind::Random); }
BENCHMARK(BM_SimGame6x6)->Unit(benchmark::kMillisecond);

void BM_SimGreedyGame5x5(benchmark::State& state) { PlayGames(state, kFiveByFive, BotKind::Greedy); }
BENCHMARK(BM_SimGreedyGame5x5)->Unit(benchmark::kMillisecond)->MinTime(5);

// Random games over J threads as quartet sim plays them, 200 per thread: near-linear means J
// times the games/s of one thread.
void BM_SimRandomPlan6x6(benchmark::State& state) {
    SimPlan plan;
    plan.levels.push_back({1, "", Rules(kSixBySix)});
    plan.bots = {BotKind::Random};
    plan.jobs = static_cast<int>(state.range(0));
    plan.games = 200 * plan.jobs;
    plan.keepMoves = false;
    std::atomic<bool> stop{false};
    long long games = 0;
    for (auto _ : state) {
        SimResults played = PlaySimPlan(plan, stop, nullptr);
        games += played.finished;
    }
    state.SetItemsProcessed(games);
}
BENCHMARK(BM_SimRandomPlan6x6)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(15)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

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
