// The game's outbox to the studio's server: results and events wait in the store while the server
// cannot be reached, each failure waits longer (doubling, shaken), nothing goes before its time,
// what the server refuses for good is dropped with a word, and a new run sends what an old one
// left. No frame waits: requests are answered only at the next tick.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "TempDir.h"
#include "platform/Format.h"
#include "platform/PrefStore.h"
#include "platform/sdl/ThreadedHttpClient.h"
#include "server/ScoreServer.h"
#include "server/ScoreStore.h"
#include "state/ServerUplink.h"
#include "state/StoredKeys.h"

namespace quartet {
namespace {

using nlohmann::json;

class ServerUplinkTest : public ::testing::Test {
protected:
    ServerUplink& Uplink() {
        if (!uplink_) uplink_ = std::make_unique<ServerUplink>(http_, store_, [this] { return now_; });
        return *uplink_;
    }
    // Ticks once a "frame" for `seconds`; returns the requests sent meanwhile.
    int RunFor(double seconds) {
        const std::size_t before = http_.sent.size();
        for (double end = now_ + seconds; now_ < end; now_ += 0.05) Uplink().Tick();
        return static_cast<int>(http_.sent.size() - before);
    }
    void Offline() { http_.answer = {}; }
    void Online(int rank = 4) {
        http_.answer = [rank](const engine::HttpRequest& request) {
            if (request.path == "/v1/scores")
                return engine::HttpAnswer{200, json{{"rank", rank}, {"score", 1}}.dump()};
            return engine::HttpAnswer{200, R"({"stored": 1})"};
        };
    }

    engine::PrefStore store_{std::make_unique<engine::MemoryPrefBackend>()};
    engine::ScriptedHttpClient http_;
    double now_ = 0;
    std::unique_ptr<ServerUplink> uplink_;
};

TEST_F(ServerUplinkTest, AResultWaitsOfflineWithGrowingWaitsAndGoesWhenTheServerAnswers) {
    Offline();
    int rank = 0;
    Uplink().SubmitScore("CODE", "PLAYER 1234", "2027-01-02", [&rank](int r) { rank = r; });
    Uplink().SubmitScore("CODE", "PLAYER 1234");  // the same code waits once
    EXPECT_EQ(Uplink().PendingScores(), 1);
    // Tries at 0, then after 3, 6, 12, 24 s (each shaken by up to half): 2 to 5 tries in 30 s.
    const int tries = RunFor(30);
    EXPECT_GE(tries, 2);
    EXPECT_LE(tries, 5);
    EXPECT_EQ(Uplink().PendingScores(), 1);
    Online(3);
    // The last try offline came by 30 s and waits at most 48 s shaken by half (72 s): by 102 s it goes.
    RunFor(75);
    EXPECT_EQ(Uplink().PendingScores(), 0);
    EXPECT_EQ(rank, 3);
    EXPECT_EQ(Uplink().RankOf("CODE"), 3);
    EXPECT_EQ(Uplink().DailyRank("2027-01-02"), 3);
    EXPECT_EQ(Uplink().DailyRank("2027-01-03"), std::nullopt);
    EXPECT_EQ(json::parse(http_.sent.back().body)["name"], "PLAYER 1234");
}

TEST_F(ServerUplinkTest, WhatAnOldRunLeftGoesInTheNext) {
    Offline();
    Uplink().SubmitScore("OLD", "PLAYER 1");
    Uplink().RecordEvent({"level_started", 2});
    RunFor(1);
    uplink_.reset();  // the game quits with both waiting in the store
    Online();
    RunFor(10);
    EXPECT_EQ(Uplink().PendingScores(), 0);
    EXPECT_EQ(Uplink().PendingEvents(), 0);
}

TEST_F(ServerUplinkTest, EventsGoInBatchesInTheServersSchemaOnlyWhileSharing) {
    Online();
    engine::AnalyticsEvent failed{"level_failed", 3};
    failed.counts["score"] = 420;
    Uplink().RecordEvent({"level_started", 3});
    Uplink().RecordEvent(failed);
    store_.SetInt(keys::kSharePlayData, 0);
    Uplink().RecordEvent({"level_started", 4});
    EXPECT_EQ(Uplink().PendingEvents(), 2);
    RunFor(1);
    ASSERT_EQ(http_.sent.size(), 1u);
    const json batch = json::parse(http_.sent[0].body)["events"];
    ASSERT_EQ(batch.size(), 2u);
    EXPECT_EQ(batch[0]["event"], "LevelStarted");
    EXPECT_EQ(batch[1]["event"], "LevelFailed");
    EXPECT_EQ(batch[1]["score"], 420);
    EXPECT_EQ(batch[1]["sequence"], batch[0]["sequence"].get<int>() + 1);
    EXPECT_EQ(batch[0]["install"].get<std::string>().size(), 32u);
    EXPECT_EQ(batch[0]["install"], Uplink().InstallId());
    EXPECT_EQ(Uplink().PendingEvents(), 0);
}

TEST_F(ServerUplinkTest, WhatTheServerRefusesForGoodIsDropped) {
    http_.answer = [](const engine::HttpRequest&) {
        return engine::HttpAnswer{400, R"({"error": "damaged"})"};
    };
    Uplink().SubmitScore("BAD", "PLAYER 1");
    for (int i = 0; i < 400; ++i) Uplink().RecordEvent({"level_started", 1});
    RunFor(12);
    EXPECT_EQ(Uplink().PendingScores(), 0);
    // 300 in the first batch, the rest five seconds later.
    EXPECT_EQ(Uplink().PendingEvents(), 0);
    EXPECT_EQ(Uplink().RankOf("BAD"), std::nullopt);
}

// The game's events and results reach a real server in its own schema, over the window's transport.
TEST(ServerUplinkWithServer, TheGamesEventsAndResultsAreTakenByTheServer) {
    TempDir dir;
    auto store = server::OpenScoreStore(dir / "scores.sqlite3");
    ASSERT_TRUE(store.ok()) << store.error();
    server::ServerOptions options;
    options.port = 0;
    const auto verify = [](const std::string& code) -> engine::Result<server::VerifiedGame> {
        if (code != "GOOD") return engine::Result<server::VerifiedGame>::Fail("the code is damaged");
        return server::VerifiedGame{{server::BoardKey::Kind::Level, 2}, 640, 12, 1, "[]", true};
    };
    server::ScoreServer http(**store, verify, options, [](const std::string&) {});
    const int port = *http.Bind();
    std::thread serving([&] { http.Run(); });

    engine::PrefStore prefs(std::make_unique<engine::MemoryPrefBackend>());
    engine::sdl::ThreadedHttpClient client("http://127.0.0.1:" + engine::FormatInt(port));
    double now = 0;
    ServerUplink uplink(client, prefs, [&now] { return now; });
    engine::AnalyticsEvent failed{"level_failed", 2};
    failed.counts = {{"score", 640}, {"seconds", 95}};
    uplink.RecordEvent({"level_started", 2});
    uplink.RecordEvent(failed);
    int rank = 0;
    uplink.SubmitScore("GOOD", uplink.PlayerName(), "", [&rank](int r) { rank = r; });
    for (int frame = 0; frame < 400 && (rank == 0 || uplink.PendingEvents() > 0); ++frame) {
        uplink.Tick();
        now += 0.05;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    http.Stop();
    serving.join();
    EXPECT_EQ(rank, 1);
    EXPECT_EQ(uplink.PendingEvents(), 0);
    const auto events = (*store)->AllEvents();
    ASSERT_EQ(events.value->size(), 2u);
    EXPECT_EQ((*events.value)[1].event, "LevelFailed");
    EXPECT_EQ(json::parse((*events.value)[1].details)["score"], 640);
    EXPECT_EQ((*store)->Top({server::BoardKey::Kind::Level, 2}, 1).value->at(0).name, uplink.PlayerName());
}

}  // namespace
}  // namespace quartet
