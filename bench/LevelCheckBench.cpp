// Checking a level file of 700,000 difficulty entries against parsing it: the check (problems and
// warnings) should take about as long as the parse, not grow with the square of the entries.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "game/FileCheck.h"
#include "game/LevelFile.h"

namespace {

// Entries that inherit in every way the game allows: some carry their own colors, some their own
// types and percents, some nothing but a threshold; every tenth repeats the threshold before it.
std::string ManyEntries(int count) {
    std::string text = R"({"boardSize": 6, "difficultyLevels": [)";
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ",";
        const int threshold = i % 10 == 9 ? (i - 1) * 10 : i * 10;
        text += R"({"scoreThreshold": )" + std::to_string(threshold);
        if (i % 3 == 0) text += R"(, "colorCount": )" + std::to_string(4 + i % 5);
        if (i % 5 == 0) text += R"(, "shapeTypes": [1, 2, 3], "shapePercents": [60, 30, 10])";
        text += "}";
    }
    return text + "]}";
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_LevelCheckAgainstParse(benchmark::State& state) {
    const std::string text = ManyEntries(static_cast<int>(state.range(0)));
    double parseMs = 0, checkMs = 0;
    std::size_t warnings = 0;
    for (auto _ : state) {
        std::vector<std::string> errors;
        auto start = std::chrono::steady_clock::now();
        std::optional<nlohmann::json> level = quartet::ReadJsonObject(text, errors);
        auto parsed = std::chrono::steady_clock::now();
        if (!level || !errors.empty() || !quartet::LevelProblems(*level).empty()) {
            state.SkipWithError("the generated level is not valid");
            return;
        }
        warnings = quartet::LevelWarnings(*level).size();
        auto checked = std::chrono::steady_clock::now();
        parseMs += Milliseconds(parsed - start);
        checkMs += Milliseconds(checked - parsed);
        benchmark::DoNotOptimize(warnings);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["parse_ms"] = parseMs / runs;
    state.counters["check_ms"] = checkMs / runs;
    state.counters["check_per_parse"] = checkMs / parseMs;
    state.counters["warnings"] = static_cast<double>(warnings);
}
BENCHMARK(BM_LevelCheckAgainstParse)->Arg(10000)->Arg(700000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
