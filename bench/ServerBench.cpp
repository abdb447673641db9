// The score server's cost: one verification (decode, bounds, replay, the final board as text)
// against a plain replay of the same codes in the same run, and whole verified submissions over
// loopback HTTP into an SQLite store on one client (the load script, scripts/load-server, measures
// 200 clients at once and PostgreSQL).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "ServerCodes.h"
#include "game/rules/ReplayGame.h"
#include "platform/ScratchFolder.h"
#include "server/CodeVerifier.h"
#include "server/ScoreServer.h"
#include "server/ScoreStore.h"

namespace {

using namespace quartet;

// 500-swipe games (or shorter, where the game ends first).
const std::vector<std::string>& Codes() {
    static const std::vector<std::string> codes = bench::PlayedCodes(64, 500);
    return codes;
}

void BM_PlainReplay(benchmark::State& state) {
    const auto levels = bench::ShippedLevels();
    std::vector<rules::Replay> replays;
    for (const auto& code : Codes()) replays.push_back(*rules::DecodeReplay(code));
    std::size_t i = 0, swipes = 0;
    for (auto _ : state) {
        const rules::Replay& replay = replays[i++ % replays.size()];
        auto outcome = rules::ReplayGame(replay, levels.at(replay.level));
        benchmark::DoNotOptimize(outcome);
        swipes += replay.swipes.size();
    }
    state.counters["swipes/s"] = benchmark::Counter(static_cast<double>(swipes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainReplay);

void BM_VerifyCode(benchmark::State& state) {
    const server::CodeVerifier verify(bench::ShippedLevels());
    std::size_t i = 0;
    for (auto _ : state) {
        auto game = verify(Codes()[i++ % Codes().size()]);
        benchmark::DoNotOptimize(game);
    }
}
BENCHMARK(BM_VerifyCode);

// Each submission a new code, so every one is replayed and stored (synchronous FULL: on disk
// before its answer).
void BM_VerifiedSubmissionSqlite(benchmark::State& state) {
    static const std::vector<std::string> fresh = bench::PlayedCodes(4000, 500, 1000);
    engine::ScratchFolder folder("quartet-bench");
    auto store = server::OpenScoreStore((folder.Path() / "scores.sqlite3").string());
    server::ServerOptions options;
    options.port = 0;
    options.requestsPerMinute = 0;
    server::ScoreServer http(**store, server::CodeVerifier(bench::ShippedLevels()), options,
                             [](const std::string&) {});
    const int port = *http.Bind();
    std::thread serving([&] { http.Run(); });
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string body =
            nlohmann::json{{"code", fresh[i++ % fresh.size()]}, {"name", "Bench"}}.dump();
        auto answer = client.Post("/v1/scores", body, "application/json");
        if (!answer || answer->status != 200) state.SkipWithError("a submission was not answered with 200");
    }
    http.Stop();
    serving.join();
}
BENCHMARK(BM_VerifiedSubmissionSqlite)->Iterations(2000)->UseRealTime();

}  // namespace
