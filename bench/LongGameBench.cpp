// One long game of random swipes on an 8 x 8 board in three colors, which rarely fills: 5,000
// swipes, headless at 60 frames per second. Targets: the swipes 4,001 to 5,000 cost at most 1.2 times
// as much each as the first 100 ("cost_ratio"), and the objects and the resident memory after 5,000
// swipes are within 10 % of those after 100 ("objects_ratio" counts what is not on the board, whose
// fill varies; "rss_ratio" the whole process).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "HeadlessGame.h"
#include "game/Cell.h"
#include "game/Jel.h"
#include "game/JelGroup.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "ui/ResultPopup.h"

namespace {

using quartet::Board;
using quartet::bench::HeadlessGame;

const char* kLongGame =
    "{\"boardSize\": 8, \"difficultyLevels\": [{\"scoreThreshold\": 0, \"colorCount\": 3, "
    "\"shapeTypes\": [1, 2], \"shapePercents\": [60, 40]}]}";

constexpr int kEarly = 100, kLateFrom = 4000, kSwipes = 5000;
// Counted once the pieces thrown by the last swipe have landed out of sight.
constexpr float kFlight = 1.3f;

double ResidentKiB() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * 4;
}

std::size_t SubtreeSize(const engine::GameObject& o) {
    std::size_t n = 1;
    for (const engine::GameObject* child : o.children()) n += SubtreeSize(*child);
    return n;
}

// The scene's objects apart from the cells, the groups they hold and those groups' pieces.
double ObjectsOffBoard(engine::Scene& scene) {
    std::size_t onBoard = 0;
    if (Board* board = Board::Current())
        for (quartet::Cell* cell : board->cells) {
            ++onBoard;
            quartet::JelGroup* group = cell->jelGroup;
            if (!group) continue;
            ++onBoard;
            for (const engine::GameObject* child : group->gameObject().children())
                if (!child->GetComponent<quartet::Jel>()) onBoard += SubtreeSize(*child);
            for (const quartet::Jel* piece : group->jelList) onBoard += SubtreeSize(piece->gameObject());
        }
    return static_cast<double>(scene.ObjectCount() - onBoard);
}

engine::Vec2 RandomSwipe(std::mt19937& rng) {
    static constexpr engine::Vec2 kSwipes[4] = {{-300, 0}, {300, 0}, {0, 300}, {0, -300}};
    return kSwipes[rng() % 4];
}

void BM_LongGame5000Swipes(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessGame game(kLongGame, 3);
        std::mt19937 rng(5);
        if (!game.Start()) {
            state.SkipWithError("the board did not start");
            return;
        }
        using Clock = std::chrono::steady_clock;
        double early = 0, late = 0;
        double objectsEarly = 0, rssEarly = 0;
        for (int n = 1; n <= kSwipes; ++n) {
            const auto start = Clock::now();
            game.Swipe(RandomSwipe(rng));
            bool ready = game.WaitReady();
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            if (!ready || quartet::ResultPopup::IsActive()) {
                state.SkipWithError("the long game ended or stalled");
                return;
            }
            if (n <= kEarly) early += seconds;
            if (n > kLateFrom) late += seconds;
            if (n == kEarly) {
                game.runner().StepSeconds(kFlight);
                objectsEarly = ObjectsOffBoard(game.app().scene());
                rssEarly = ResidentKiB();
            }
        }
        game.runner().StepSeconds(kFlight);
        const double objectsLate = ObjectsOffBoard(game.app().scene());
        const double rssLate = ResidentKiB();
        const double earlyEach = early / kEarly, lateEach = late / (kSwipes - kLateFrom);
        state.counters["early_us"] = earlyEach * 1e6;
        state.counters["late_us"] = lateEach * 1e6;
        state.counters["cost_ratio"] = lateEach / earlyEach;
        state.counters["objects_100"] = objectsEarly;
        state.counters["objects_5000"] = objectsLate;
        state.counters["objects_ratio"] = objectsLate / objectsEarly;
        state.counters["objects_all"] = static_cast<double>(game.app().scene().ObjectCount());
        state.counters["rss_100_KiB"] = rssEarly;
        state.counters["rss_5000_KiB"] = rssLate;
        state.counters["rss_ratio"] = rssLate / rssEarly;
    }
}
BENCHMARK(BM_LongGame5000Swipes)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);

}  // namespace
