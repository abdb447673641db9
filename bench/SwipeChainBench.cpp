// One swipe on an 8 x 8 board that brings three pairs of blocks together: the slide, three blasts
// in a chain (one match id per pass), the spawn, until the board is ready again. Reports the
// frames the swipe takes; the time per iteration is the cost of resolving it headless.
#include <benchmark/benchmark.h>

#include "ChainBoard.h"
#include "HeadlessGame.h"
#include "platform/Format.h"
#include "state/CurrentGame.h"
#include "state/StoredKeys.h"

namespace {

using quartet::bench::HeadlessGame;

void StoreBoard(engine::PrefStore& prefs) {
    std::vector<std::string> cells = quartet::bench::ChainBoardCells();
    for (int i = 0; i < 64; ++i)
        prefs.SetString(engine::FormatInt(i % 8) + "," + engine::FormatInt(i / 8),
                        cells[static_cast<std::size_t>(i)]);
    prefs.SetInt(quartet::keys::kScore, 0);
}

void BM_SwipeWithThreeBlastChain8x8(benchmark::State& state) {
    HeadlessGame game(quartet::bench::kChainLevel, 1);
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        StoreBoard(game.app().prefs());
        bool started = game.Start();
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError("the board did not start");
            break;
        }
        long long before = game.app().time().frameCount;
        game.Swipe({-300, 0});
        bool ready = game.WaitReady();
        frames += game.app().time().frameCount - before;
        if (!ready || quartet::CurrentGame::score() != 10 * 3 * 4) {
            state.SkipWithError("the swipe did not resolve as a chain of three blasts");
            break;
        }
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SwipeWithThreeBlastChain8x8)->Unit(benchmark::kMillisecond);

}  // namespace
