// One swipe on an 8 x 8 board that brings three pairs of blocks together: the slide, three blasts
// in a chain (one match id per pass), the spawn, until the board is ready again. Reports the
// frames the swipe takes; the time per iteration is the cost of resolving it headless.
#include <benchmark/benchmark.h>

#include "HeadlessGame.h"
#include "platform/Format.h"
#include "state/CurrentGame.h"

namespace {

using quartet::bench::HeadlessGame;

// New groups come in color 1 only, which the pairs never use, so the chain is the same every time.
const char* kEightByEight =
    "{\"boardSize\": 8, \"difficultyLevels\": [{\"scoreThreshold\": 0, \"colorCount\": 1, "
    "\"shapeTypes\": [1], \"shapePercents\": [100]}]}";

std::string Block(int color) {
    std::string c = engine::FormatInt(color);
    return "0,0," + c + ",False-0,1," + c + ",False-0,2," + c + ",False-0,3," + c + ",False";
}

// Rows 0, 3 and 6 each hold two blocks of one color with a gap between them; a left swipe closes
// the gaps. Other rows hold blocks that never match, so the board is busy as in a real game.
void StoreBoard(engine::PrefStore& prefs) {
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) prefs.SetString(engine::FormatInt(x) + "," + engine::FormatInt(y), "");
    const int pairColor[] = {2, 3, 4};
    for (int i = 0; i < 3; ++i) {
        int y = i * 3;
        prefs.SetString("0," + engine::FormatInt(y), Block(pairColor[i]));
        prefs.SetString("2," + engine::FormatInt(y), Block(pairColor[i]));
    }
    // Fillers in rows 1, 4 and 7, in colors 5 to 9 with no two alike side by side or above.
    for (int y : {1, 4, 7})
        for (int x = 0; x < 5; ++x)
            prefs.SetString(engine::FormatInt(x) + "," + engine::FormatInt(y), Block(5 + (x + y) % 5));
    prefs.SetInt("score", 0);
}

void BM_SwipeWithThreeBlastChain8x8(benchmark::State& state) {
    HeadlessGame game(kEightByEight, 1);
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
