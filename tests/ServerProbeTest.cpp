// The page's question to its own origin: only an answer in the server's words starts the uplink
// (TOP shows, results and events go); a plain host's answer, or none on a first visit, leaves the
// game without one and nothing but the question is sent. No answer where the origin was the server
// before still starts it, so what is played offline waits. The first moments' events are held
// until the answer and then go, or are dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>

#include "ScreensFixture.h"
#include "platform/HttpClient.h"
#include "state/ServerUplink.h"
#include "state/StoredKeys.h"
#include "state/UplinkAnalytics.h"
#include "ui/ServerProbe.h"

using namespace quartet;

namespace {

struct ProbeCase {
    const char* what;
    engine::HttpAnswer health;
    bool serverBefore;
    bool server;
};

class ServerProbeTest : public ScreensTest, public ::testing::WithParamInterface<ProbeCase> {
protected:
    ~ServerProbeTest() override { ServerUplink::Use(app(), nullptr); }
    bool TopShown() {
        engine::Button* top = ButtonWithId("leaderboard");
        return top && top->gameObject().activeInHierarchy();
    }
    engine::ScriptedHttpClient http_;
};

TEST_P(ServerProbeTest, OnlyTheServersOwnAnswerStartsTheUplink) {
    const ProbeCase& c = GetParam();
    if (c.serverBefore) prefs().SetInt(keys::kOriginIsServer, 1);
    http_.answer = [&c](const engine::HttpRequest& request) {
        if (request.path == "/v1/health") return c.health;
        return engine::HttpAnswer{200, R"({"stored": 1, "top": []})"};
    };
    StartPlaying();
    ServerProbe& probe = ServerProbe::Start(app(), http_);
    EXPECT_FALSE(TopShown());
    EXPECT_EQ(probe.verdict(), ServerProbe::Verdict::Asking);
    runner->StepSeconds(0.2f);
    EXPECT_EQ(probe.verdict(), c.server ? ServerProbe::Verdict::Server : ServerProbe::Verdict::NoServer);
    EXPECT_EQ(ServerUplink::Of(app()) != nullptr, c.server);
    EXPECT_EQ(TopShown(), c.server);
    // Remembered only from the server's own answer, forgotten on any other.
    EXPECT_EQ(prefs().GetInt(keys::kOriginIsServer, 0), c.health.status == 0 ? c.serverBefore : c.server);

    // A game's events afterwards go only to a server.
    if (ServerUplink* uplink = ServerUplink::Of(app())) uplink->RecordEvent({"level_started", 1});
    runner->StepSeconds(8);
    ASSERT_FALSE(http_.sent.empty());
    EXPECT_EQ(http_.sent.front().path, "/v1/health");
    if (!c.server) {
        EXPECT_EQ(http_.sent.size(), 1u) << http_.sent.back().path;
    }
    const bool eventsWent = std::any_of(http_.sent.begin(), http_.sent.end(),
                                        [](const engine::HttpRequest& r) { return r.path == "/v1/events"; });
    EXPECT_EQ(eventsWent, c.server);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ServerProbeTest,
    ::testing::Values(ProbeCase{"Server", {200, R"({"ok": true, "day": "2027-01-02"})"}, false, true},
                      ProbeCase{
                          "PageForEveryPath", {200, "<!doctype html><title>Quartet</title>"}, false, false},
                      ProbeCase{"NotFound", {404, "not found"}, false, false},
                      ProbeCase{"NotFoundWhereTheServerWas", {404, ""}, true, false},
                      ProbeCase{"NotOkay", {200, R"({"ok": false})"}, false, false},
                      ProbeCase{"NoAnswerOnAFirstVisit", {0, ""}, false, false},
                      ProbeCase{"NoAnswerWhereTheServerWas", {0, ""}, true, true}),
    [](const ::testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.what); });

class HeldEventsTest : public GameTest {
protected:
    ~HeldEventsTest() override { ServerUplink::Use(app(), nullptr); }
    engine::ScriptedHttpClient http_;
};

TEST_F(HeldEventsTest, TheFirstMomentsEventsGoToTheUplinkOnceItIsThereOrAreDropped) {
    StartQuietBoard();
    for (const bool server : {true, false}) {
        SCOPED_TRACE(server ? "server" : "no server");
        UplinkAnalytics analytics(std::make_unique<engine::RecordingAnalytics>());
        analytics.HoldUntilDecided();
        for (std::size_t i = 0; i < UplinkAnalytics::kMostHeld + 5; ++i) analytics.Send({"level_started", 1});
        analytics.Send({"level_failed", 1});
        ServerUplink uplink(http_, prefs(), [] { return 0.0; });
        const int before = uplink.PendingEvents();
        analytics.Decided(server ? &uplink : nullptr);
        // The newest are kept, the failure among them with its figures.
        EXPECT_EQ(uplink.PendingEvents() - before, server ? static_cast<int>(UplinkAnalytics::kMostHeld) : 0);
        if (server) {
            const auto newest = prefs().All().lower_bound(std::string(keys::kOutboxEventPrefix) + "~");
            const auto failed = nlohmann::json::parse(prefs().GetString(std::prev(newest)->first));
            EXPECT_EQ(failed["event"], "LevelFailed");
            EXPECT_TRUE(failed.contains("score"));
        }
        ServerUplink::Use(app(), &uplink);
        analytics.Send({"level_started", 2});  // not held again: straight to the uplink
        ServerUplink::Use(app(), nullptr);
        analytics.Send({"level_started", 3});  // none now: neither held nor sent
        analytics.Decided(&uplink);
        EXPECT_EQ(uplink.PendingEvents() - before,
                  server ? static_cast<int>(UplinkAnalytics::kMostHeld) + 1 : 1);
        EXPECT_EQ(static_cast<engine::RecordingAnalytics&>(analytics.inner()).events.size(),
                  UplinkAnalytics::kMostHeld + 8);
    }
}

}  // namespace
