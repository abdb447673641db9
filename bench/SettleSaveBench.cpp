// The save at a settle on a full 12 x 12 board, on the SQLite store on disk: every cell is written
// through the store, which passes on only what changed (here three cells, as after a swipe), and
// the frame's commit follows. The reference, measured in the same run, writes and commits all 144
// cells, as a save that cannot tell what changed would. Each round is one frame of 1/60 s with
// four commits in it (more than play makes), 600 rounds, so the WAL passes its fold limit many
// times over at the pace of play and the tail shows whether a frame ever waits for a fold. Counters: median,
// p99 and max of the settle save in ms, the reference's median, and each settle figure as a ratio to that
// reference.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "StoredGroups.h"
#include "app/GameScene.h"
#include "game/Board.h"
#include "game/Cell.h"
#include "platform/Format.h"
#include "platform/HeadlessRunner.h"
#include "platform/ScratchFolder.h"
#include "state/StoredKeys.h"

namespace {

constexpr int kSize = 12;

using quartet::bench::Block;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double P99(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() * 99 / 100];
}

double Max(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

template <class F>
double Millis(F&& f) {
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_SettleSaveFull12x12(benchmark::State& state) {
    engine::ScratchFolder folder("quartet-bench");
    if (folder.Path().empty()) {
        state.SkipWithError("cannot make a temp folder");
        return;
    }
    const std::filesystem::path dir = folder.Path();
    std::filesystem::create_directories(dir / "Levels");
    std::ofstream(dir / "Levels" / "Level 1.json")
        << "{\"boardSize\": 12, \"difficultyLevels\": [{\"scoreThreshold\": 0, \"colorCount\": 9, "
           "\"shapeTypes\": [1], \"shapePercents\": [100]}]}";
    std::vector<double> settle, everything;
    {
        engine::HeadlessOptions options;
        options.dataDir = (dir / "data").string();
        options.levelsDir = (dir / "Levels").string();
        engine::HeadlessRunner runner(options, quartet::RegisterQuartet);
        engine::PrefStore& prefs = runner.app().prefs();
        if (dynamic_cast<const engine::MemoryPrefBackend*>(&prefs.Backend())) {
            state.SkipWithError("the SQLite store did not open");
            return;
        }
        prefs.SetInt(quartet::keys::kFtueDone, 1);
        // Colors step by 1 along a row and by 2 up a column (mod 5): no two neighbours match.
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                prefs.SetString(quartet::CellKey({x, y}), Block(1 + (x + 2 * y) % 5));
        prefs.Commit();
        if (!runner.LoadScene("Game")) {
            state.SkipWithError("the game scene did not load");
            return;
        }
        runner.Step();
        quartet::Board* board = quartet::Board::Current();
        if (!board || board->cells.size() != kSize * kSize) {
            state.SkipWithError("no full 12 x 12 board");
            return;
        }
        prefs.Commit();
        int round = 0;
        for (auto _ : state) {
            const auto frameEnd = std::chrono::steady_clock::now() + std::chrono::microseconds(16667);
            ++round;
            // Three stored values that no longer match their cells, as a swipe leaves them.
            for (int i = 0; i < 3; ++i) prefs.SetString(quartet::CellKey({(round + i) % kSize, i}), "");
            prefs.Commit();
            settle.push_back(Millis([&] {
                board->SaveCells();
                prefs.Commit();
            }));
            state.PauseTiming();
            everything.push_back(Millis([&] {
                for (const quartet::Cell* c : board->cells)
                    prefs.SetString(quartet::CellKey(c->gridPos), Block(1 + round % 9));
                prefs.Commit();
            }));
            board->SaveCells();
            prefs.Commit();
            std::this_thread::sleep_until(frameEnd);
            state.ResumeTiming();
        }
    }
    const double reference = Median(everything);
    auto ratio = [reference](double ms) { return reference > 0 ? ms / reference : 0; };
    state.counters["saves"] = static_cast<double>(settle.size());
    state.counters["settle_median_ms"] = Median(settle);
    state.counters["settle_p99_ms"] = P99(settle);
    state.counters["settle_max_ms"] = Max(settle);
    state.counters["all_cells_median_ms"] = reference;
    state.counters["settle_to_all_cells"] = ratio(Median(settle));
    state.counters["settle_p99_to_all_cells"] = ratio(P99(settle));
    state.counters["settle_max_to_all_cells"] = ratio(Max(settle));
}
BENCHMARK(BM_SettleSaveFull12x12)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
