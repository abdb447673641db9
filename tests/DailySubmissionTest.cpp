// The daily result and the studio's server, played on the game screen: the day's first game, when
// it ends, is submitted once with its replay code, which the real server (its verifier and store
// behind the scripted transport) scores the same; its verified rank reaches the open result popup.
// Practice games are not submitted. Offline the result waits in the store, across a relaunch, and
// goes once the server answers; a relaunch after it went submits nothing again.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "ReplayGames.h"
#include "TempDir.h"
#include "app/AnimatedGame.h"
#include "app/GameScene.h"
#include "game/DailyGame.h"
#include "game/GameReplayRecord.h"
#include "game/RulesOfLevel.h"
#include "game/rules/DailyBoard.h"
#include "platform/HeadlessRunner.h"
#include "platform/HttpClient.h"
#include "platform/PrefStore.h"
#include "server/CodeVerifier.h"
#include "server/ScoreServer.h"
#include "server/ScoreStore.h"
#include "state/CurrentGame.h"
#include "state/ServerUplink.h"
#include "state/StoredKeys.h"
#include "ui/DailyStart.h"
#include "ui/ResultPopup.h"
#include "ui/ServerLink.h"

namespace quartet {
namespace {

using nlohmann::json;

class DailySubmissionTest : public ::testing::Test {
protected:
    DailySubmissionTest() {
        std::map<int, rules::LevelRules> levels;
        for (int k : {1, 2}) {
            dir_.Write("Levels/Level " + std::to_string(k) + ".json", kShortLevel);
            levels.emplace(k, RulesOf(kShortLevel));
        }
        auto store = server::OpenScoreStore(dir_ / "scores.sqlite3");
        EXPECT_TRUE(store.ok()) << store.error();
        store_ = std::move(*store);
        server::ServerOptions options;
        options.port = 0;
        server_ = std::make_unique<server::ScoreServer>(*store_, server::CodeVerifier(std::move(levels)),
                                                        options, [](const std::string&) {});
        port_ = *server_->Bind();
        serving_ = std::thread([this] { server_->Run(); });
        // The scripted transport hands each request to the real server while online.
        http_.answer = [this](const engine::HttpRequest& request) {
            if (!online_) return engine::HttpAnswer{};
            httplib::Client client("127.0.0.1", port_);
            auto result = request.method == "POST"
                              ? client.Post(request.path.c_str(), request.body, "application/json")
                              : client.Get(request.path.c_str());
            if (!result) return engine::HttpAnswer{};
            if (request.path == "/v1/scores") answers_.push_back(json::parse(result->body, nullptr, false));
            return engine::HttpAnswer{result->status, result->body};
        };
    }
    ~DailySubmissionTest() override {
        Quit();
        server_->Stop();
        serving_.join();
    }

    // The game in a window of its own, on this test's store, with an uplink.
    void Launch() {
        engine::HeadlessOptions options;
        options.dataDir = dir_ / "data";
        options.levelsDir = dir_ / "Levels";
        options.seed = 11;
        runner_ = std::make_unique<engine::HeadlessRunner>(options, RegisterQuartet);
        engine::App& app = runner_->app();
        app.prefs().SetInt(keys::kFtueDone, 1);
        uplink_ = std::make_unique<ServerUplink>(http_, app.prefs(), [&app] { return app.time().realtime; });
        ServerUplink::Use(app, uplink_.get());
        ServerLink::Start(app);
        game_ = std::make_unique<AnimatedGame>(*runner_);
        ASSERT_TRUE(game_->Start());
    }
    void Quit() {
        if (!runner_) return;
        ServerUplink::Use(runner_->app(), nullptr);
        runner_->Quit();
        game_.reset();
        runner_.reset();
        uplink_.reset();
    }

    // Plays today's daily game (the day's first, or practice) until it ends and its popup shows;
    // returns the score it ended on. The day's board is the same for each game: `turn` gives
    // another game on it.
    int PlayDailyToItsEnd(int turn = 0) {
        StartDaily();
        game_->Forget();
        EXPECT_TRUE(game_->Settle());
        for (int i = 0; i < 2000 && !game_->GameOver(); ++i)
            game_->Swipe(rules::kSwipes[static_cast<std::size_t>((i * 5 + i / 7 + turn) % 4)]);
        EXPECT_TRUE(game_->GameOver());
        EXPECT_TRUE(runner_->StepUntil([] { return ResultPopup::IsActive(); }, 5));
        return CurrentGame::score();
    }
    std::vector<engine::HttpRequest> Submissions() const {
        std::vector<engine::HttpRequest> found;
        std::copy_if(
            http_.sent.begin(), http_.sent.end(), std::back_inserter(found),
            [](const engine::HttpRequest& r) { return r.method == "POST" && r.path == "/v1/scores"; });
        return found;
    }
    std::string Reason() {
        auto popups = runner_->app().scene().FindAll<ResultPopup>();
        return popups.empty() ? "" : popups.front()->reasonText->text;
    }
    long long Today() const { return DailyGame::Today(); }

    TempDir dir_;
    std::unique_ptr<server::ScoreStore> store_;
    std::unique_ptr<server::ScoreServer> server_;
    int port_ = 0;
    std::thread serving_;
    bool online_ = true;
    std::vector<json> answers_;
    engine::ScriptedHttpClient http_;
    std::unique_ptr<engine::HeadlessRunner> runner_;
    std::unique_ptr<ServerUplink> uplink_;
    std::unique_ptr<AnimatedGame> game_;
};

TEST_F(DailySubmissionTest, TheDaysFirstGameIsSubmittedOnceVerifiedTheSameAndItsRankShows) {
    Launch();
    const int score = PlayDailyToItsEnd();
    runner_->StepSeconds(1);
    const auto submitted = Submissions();
    ASSERT_EQ(submitted.size(), 1u);
    const json body = json::parse(submitted[0].body);
    EXPECT_EQ(body["code"], runner_->app().prefs().GetString(keys::DailyCodeKey(Today())));
    EXPECT_EQ(body["name"], uplink_->PlayerName());
    ASSERT_EQ(answers_.size(), 1u);
    EXPECT_EQ(answers_[0]["score"], score) << answers_[0].dump();
    EXPECT_EQ(answers_[0]["day"], rules::DateOf(Today()));
    EXPECT_EQ(answers_[0]["rank"], 1);
    EXPECT_EQ(Reason(), ResultPopup::DailyLineWithRank(rules::DateOf(Today()), 1));

    // Practice on the same day: played, not submitted, and its popup waits for no rank.
    const std::string ranked = runner_->app().prefs().GetString(keys::DailyCodeKey(Today()));
    ResultPopup::EndAndRestart();
    PlayDailyToItsEnd(1);
    EXPECT_NE(GameReplayRecord::CodeOfGameOnScreen(), ranked);
    runner_->StepSeconds(10);
    EXPECT_EQ(Submissions().size(), 1u);
    EXPECT_EQ(Reason().find("RANK"), std::string::npos) << Reason();

    // A relaunch submits nothing again.
    Quit();
    Launch();
    runner_->StepSeconds(30);
    EXPECT_EQ(Submissions().size(), 1u);
    EXPECT_EQ(uplink_->DailyRank(rules::DateOf(Today())), 1);
}

TEST_F(DailySubmissionTest, OfflineTheResultWaitsInTheStoreAcrossARelaunchAndItsRankReachesTheOpenPopup) {
    online_ = false;
    Launch();
    PlayDailyToItsEnd();
    runner_->StepSeconds(20);
    EXPECT_EQ(uplink_->PendingScores(), 1);
    EXPECT_GE(Submissions().size(), 2u);  // tried again, after a wait
    EXPECT_LE(Submissions().size(), 5u);  // waits of 3 s and more, doubling
    EXPECT_EQ(Reason().find("RANK"), std::string::npos) << Reason();

    // Quit before it went: it is still waiting in the next run, whose ended board shows its popup.
    Quit();
    Launch();
    EXPECT_TRUE(runner_->StepUntil([] { return ResultPopup::IsActive(); }, 5));
    EXPECT_EQ(uplink_->PendingScores(), 1);
    const std::size_t triedOffline = Submissions().size();
    online_ = true;
    EXPECT_TRUE(runner_->StepUntil([this] { return uplink_->PendingScores() == 0; }, 60));
    runner_->Step(1);
    EXPECT_EQ(answers_.size(), 1u);
    EXPECT_EQ(Submissions().size(), triedOffline + 1);
    EXPECT_EQ(Reason(), ResultPopup::DailyLineWithRank(rules::DateOf(Today()), 1));
}

}  // namespace
}  // namespace quartet
