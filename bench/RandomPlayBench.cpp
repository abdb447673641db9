// Whole games of random swipes on a shipped level, headless at 60 frames per second: each
// iteration plays one game to its result popup and restarts from there. The "realtime_x" counter is
// game seconds per wall-clock second (the target is at least 2000).
#include <benchmark/benchmark.h>

#include <random>

#include "HeadlessGame.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "state/StoredKeys.h"
#include "ui/ResultPopup.h"

namespace {

using quartet::ResultPopup;
using quartet::bench::HeadlessGame;

// Random games on 6 x 6 last a few thousand swipes; one still going after this many would be a
// fault of the game, not a long game.
constexpr int kMaxSwipes = 50000;

engine::Vec2 RandomSwipe(std::mt19937& rng) {
    switch (rng() % 4) {
        case 0:
            return {-300, 0};
        case 1:
            return {300, 0};
        case 2:
            return {0, 300};
        default:
            return {0, -300};
    }
}

void BM_RandomWholeGames(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    HeadlessGame game("", 7);
    game.app().prefs().SetInt(quartet::keys::kSelectedLevelIndex, level);
    std::mt19937 rng(11);
    if (!game.Start()) {
        state.SkipWithError("the board did not start");
        return;
    }
    double gameSeconds = 0;
    long long swipes = 0;
    for (auto _ : state) {
        double start = game.app().time().realtime;
        int n = 0;
        while (!ResultPopup::IsActive() && n < kMaxSwipes) {
            game.Swipe(RandomSwipe(rng));
            ++n;
            // Ready for the next swipe, or the board is full and the popup opens a second later.
            game.runner().StepUntil([&] { return game.Ready() || ResultPopup::IsActive(); }, 30);
        }
        engine::GameObject* popup = game.app().scene().Find("ResultPopup");
        auto* result = popup ? popup->GetComponent<ResultPopup>() : nullptr;
        if (!result) {
            state.SkipWithError("a game did not end with a result popup");
            break;
        }
        // The player reads the popup while it counts up, then restarts.
        game.runner().StepSeconds(ResultPopup::appearDelay() + 1.0f);
        game.ForgetState();
        result->OnRestartClick();
        if (!game.WaitReady()) {
            state.SkipWithError("no new board after the restart");
            break;
        }
        swipes += n;
        gameSeconds += game.app().time().realtime - start;
    }
    state.counters["realtime_x"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["swipes"] =
        benchmark::Counter(static_cast<double>(swipes), benchmark::Counter::kAvgIterations);
}
// Level 1 (4 x 4) and level 8 (6 x 6), the smallest and the largest boards shipped.
BENCHMARK(BM_RandomWholeGames)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
