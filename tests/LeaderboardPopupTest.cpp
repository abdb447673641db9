// The leaderboard: its TOP control shows only where the game has a server; the popup fills today's
// rows when the server answers (the frame never waits for it), says OFFLINE when it cannot, and
// shows the player's verified place on today's daily board.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "ScreensFixture.h"
#include "game/DailyGame.h"
#include "platform/HttpClient.h"
#include "state/ServerUplink.h"
#include "state/StoredKeys.h"
#include "ui/LeaderboardPopup.h"
#include "ui/ServerLink.h"

using namespace quartet;

// The game runs against a scripted HTTP client, so a test decides what the server answers, and
// without a script there is no answer to show.
class LeaderboardPopupTest : public ScreensTest {
protected:
    // The uplink is handed to the app before the link starts and the screen is built, so the TOP
    // control can be tapped at once. The first test takes the opposite order.
    void StartWithServer() {
        uplink_ = std::make_unique<ServerUplink>(http_, prefs(), [this] { return app().time().realtime; });
        ServerUplink::Use(app(), uplink_.get());
        ServerLink::Start(app());
        StartPlaying();
    }
    // Runs before the members are destroyed, so the app lets go of the uplink while it still
    // exists. Tests that never set one pass through here as well.
    ~LeaderboardPopupTest() override { ServerUplink::Use(app(), nullptr); }
    // Null until the popup has been opened, so tests check it before reading its texts.
    LeaderboardPopup* Popup() {
        auto all = app().scene().FindAll<LeaderboardPopup>();
        return all.empty() ? nullptr : all.front();
    }
    // The date in UTC, as the system clock counts it, with month and day padded to two digits:
    // 2026-03-07. Its ten characters fit the buffer with room for the end mark.
    static std::string Today() {
        const std::chrono::year_month_day date{
            std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
        return text;
    }

    // Declared before the uplink that is built on it, and therefore destroyed after it.
    engine::ScriptedHttpClient http_;
    std::unique_ptr<ServerUplink> uplink_;
};

TEST_F(LeaderboardPopupTest, TheControlShowsOnlyWhileThereIsAServer) {
    StartPlaying();
    // A control that was never built and one that is hidden both count as not shown.
    const auto shown = [this] {
        engine::Button* top = ButtonWithId("leaderboard");
        return top && top->gameObject().activeInHierarchy();
    };
    EXPECT_FALSE(shown());
    // The page learns of its server after the screen is built.
    uplink_ = std::make_unique<ServerUplink>(http_, prefs(), [this] { return app().time().realtime; });
    ServerUplink::Use(app(), uplink_.get());
    // One frame is enough for the control to notice the server.
    runner->Step(1);
    EXPECT_TRUE(shown());
}

TEST_F(LeaderboardPopupTest, ShowsTodaysVerifiedTopAndThePlayersPlace) {
    // The place comes from this stored rank: nothing in the server's answer says which row is the
    // player's.
    prefs().SetInt(std::string(keys::kDailyRankPrefix) + Today(), 2);
    http_.answer = [](const engine::HttpRequest& request) {
        EXPECT_EQ(request.path, "/v1/daily/" + Today() + "?top=10");
        return engine::HttpAnswer{
            200, R"({"top": [{"rank": 1, "name": "PLAYER ab12", "score": 5960, "swipes": 247},
                                                   {"rank": 2, "name": "PLAYER cd34", "score": 4200, "swipes": 180}]})"};
    };
    StartWithServer();
    TapButton("leaderboard");
    ASSERT_NE(Popup(), nullptr);
    // The popup is there right after the tap; its rows need a few frames more for the answer to
    // arrive.
    runner->StepSeconds(0.1f);
    // The popup asks once, not again on each frame it stays open.
    EXPECT_EQ(http_.sent.size(), 1u);
    EXPECT_EQ(Popup()->statusText->text, "");
    EXPECT_EQ(Popup()->rowTexts[0]->text, "#1  PLAYER ab12  5960");
    // The answer has two entries, so the third row must stay blank.
    EXPECT_EQ(Popup()->rowTexts[2]->text, "");
    EXPECT_EQ(Popup()->placeText->text, "YOUR PLACE TODAY: #2");
}

TEST_F(LeaderboardPopupTest, SaysOfflineWhenTheServerCannotAnswer) {
    // No answer is scripted, and neither a rank nor a result is stored for today, so the last line
    // invites the player to play.
    StartWithServer();
    TapButton("leaderboard");
    runner->StepSeconds(0.1f);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->statusText->text, "OFFLINE");
    EXPECT_EQ(Popup()->placeText->text, "PLAY TODAY'S DAILY BOARD TO RANK");
}

TEST_F(LeaderboardPopupTest, APlayedDayWhoseRankHasNotComeSaysSo) {
    // A result without a rank, the state between the end of the daily game and its ranking. The
    // score shown comes from here, as no answer is scripted.
    prefs().SetInt(keys::DailyResultKey(DailyGame::Today()), 1234);
    StartWithServer();
    TapButton("leaderboard");
    runner->StepSeconds(0.1f);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->placeText->text, "YOUR SCORE TODAY: 1234, NOT RANKED YET");
}
