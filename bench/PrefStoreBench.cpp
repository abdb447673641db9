// The cost of the per-frame commit: 64 string writes committed to a SQLite store on disk.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/PrefStore.h"
#include "platform/ScratchFolder.h"

namespace {

// The benchmark's own time covers the 64 writes and the commit together; the two counters come
// from a separate clock around Commit alone.
void BM_PrefStoreCommit64Strings(benchmark::State& state) {
    engine::ScratchFolder folder("quartet-bench");
    if (folder.Path().empty()) {
        state.SkipWithError("cannot make a temp folder");
        return;
    }
    const std::filesystem::path& dir = folder.Path();
    std::vector<double> commitMs;
    {
        // The inner block destroys the store before the folder that holds its files.
        auto store = engine::OpenPrefStore(dir.string());
        // A store that fell back to memory would time commits that never reach the disk, so the
        // run stops.
        if (dynamic_cast<const engine::MemoryPrefBackend*>(&store->Backend())) {
            state.SkipWithError("the SQLite store did not open");
            return;
        }
        // A frame that writes every cell of an 8 x 8 board, as on focus loss.
        std::vector<std::string> keys;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) keys.push_back(std::to_string(x) + "," + std::to_string(y));
        int frame = 0;
        for (auto _ : state) {
            ++frame;
            // The second field cycles through 0 to 3, so every key's value differs from the one
            // the previous frame wrote.
            for (const auto& key : keys)
                store->SetString(key, "2," + std::to_string(frame % 4) + ",3,False-1,0,5,True");
            auto start = std::chrono::steady_clock::now();
            store->Commit();
            commitMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(commitMs.begin(), commitMs.end());
    if (!commitMs.empty()) {
        // With 200 samples these read the sorted indices 100 and 198; size * 99 / 100 stays below
        // size for any non-empty list.
        state.counters["median_commit_ms"] = commitMs[commitMs.size() / 2];
        state.counters["p99_commit_ms"] = commitMs[commitMs.size() * 99 / 100];
    }
}
BENCHMARK(BM_PrefStoreCommit64Strings)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
