// The game screen's restart control asks first: cancelling changes nothing, confirming ends the game
// as a loss does (coins banked, failure reported, stored board and score wiped, same level).
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "state/CurrentGame.h"
#include "state/StoredKeys.h"
#include "ui/NewGamePopup.h"

namespace {

// Drives the restart control from a stored game in progress: the tests write score, coins and one
// full cell, start level 2, tap restart and then answer the popup. What happened is read back from
// the store, the labels and the analytics events. A last test leaves the popup aside and watches
// the score and best labels count up together.
constexpr const char* kFullCell = "0,0,2,False-0,1,2,False-0,2,2,False-0,3,2,False";

class NewGameTest : public ScreensTest {
protected:
    // The stored values must be in place before StartPlaying, so that the scene begins from them.
    void StartMidGame() {
        prefs().SetInt(quartet::keys::kScore, 450);
        prefs().SetInt(quartet::keys::kMoney, 7);
        prefs().SetInt(quartet::keys::kSelectedLevelIndex, 2);
        prefs().SetString("1,1", kFullCell);
        StartPlaying(2);
        runner->Step();
        TapButton("restart-game");
        runner->StepSeconds(0.4f);
    }
    // Returns null when no popup is in the scene, which the tests use to tell that it has closed.
    quartet::NewGamePopup* Question() {
        auto found = app().scene().FindAll<quartet::NewGamePopup>();
        return found.empty() ? nullptr : found.back();
    }
};

}  // namespace

TEST_F(NewGameTest, TheRestartControlOnlyAsksWithTheScoreInPlay) {
    StartMidGame();
    ASSERT_NE(Question(), nullptr);
    EXPECT_EQ(Question()->scoreText->text, "450");
    EXPECT_FALSE(TransitionRunning());
    EXPECT_EQ(prefs().GetString("1,1"), kFullCell);
    // The one event comes from starting the level; asking and cancelling add none.
    EXPECT_EQ(runner->analytics().events.size(), 1u);

    TapButton("close");
    runner->StepSeconds(0.5f);
    EXPECT_EQ(Question(), nullptr);
    EXPECT_FALSE(TransitionRunning());
    EXPECT_EQ(prefs().GetInt(quartet::keys::kScore), 450);
    EXPECT_EQ(prefs().GetInt(quartet::keys::kMoney), 7);
    EXPECT_EQ(prefs().GetString("1,1"), kFullCell);
    EXPECT_EQ(runner->analytics().events.size(), 1u);
}

TEST_F(NewGameTest, ConfirmingEndsTheGameAsALossAndStartsTheSameLevelEmpty) {
    StartMidGame();
    TapButton("confirm");
    EXPECT_TRUE(TransitionRunning());
    FinishTransition();
    // The 450 points bring 4 coins on top of the 7 stored.
    EXPECT_EQ(prefs().GetInt(quartet::keys::kMoney), 7 + 4);
    EXPECT_EQ(prefs().GetInt(quartet::keys::kScore), 0);
    EXPECT_EQ(level().scoreText->text, "0");
    EXPECT_EQ(prefs().GetInt(quartet::keys::kSelectedLevelIndex), 2);
    auto& events = runner->analytics().events;
    // Event 0 is the first start, so the confirmed restart adds exactly two: the failure, then the
    // new start.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].event, "level_failed");
    EXPECT_EQ(events[2].event, "level_started");
    EXPECT_EQ(events[2].level, 2);
    EXPECT_EQ(OccupiedCells(), 1) << "the new board starts with one random group";
    EXPECT_EQ(Question(), nullptr);
}

// While the score and the best count up together, BEST never reads less than the score.
TEST_F(NewGameTest, BestNeverReadsBelowTheScoreWhileCounting) {
    prefs().SetInt(quartet::keys::kScore, 80);
    // The two counts begin apart, at 80 and 100, but share the target 400, so a faster score could
    // overtake the best on the way.
    prefs().SetInt(quartet::keys::kBestScore, 100);
    StartPlaying();
    runner->Step();
    quartet::CurrentGame::AnimateScore(400);
    quartet::CurrentGame::AnimateHighScore(400);
    for (int f = 0; f < 20; ++f) {
        runner->Step();
        const int score = engine::ParseInt(level().scoreText->text).value_or(-1);
        // A best label that does not parse counts as -1 and fails against any readable score.
        const int best = engine::ParseInt(level().bestText->text).value_or(-1);
        EXPECT_GE(best, score) << "frame " << f;
    }
    EXPECT_EQ(level().bestText->text, "400");
}

// The question opened while a chain is still blasting shows the score the chain ends on: the one a
// new game would give up.
TEST_F(NewGameTest, TheQuestionsScoreFollowsTheMoveUnderWay) {
    prefs().SetString("0,0", "0,0,2,False-0,1,2,False-0,2,3,False-0,3,3,False");
    prefs().SetString("1,0", "0,0,4,False-0,1,4,False-0,2,2,False-0,3,2,False");
    StartPlaying();
    TapButton("restart-game");
    ASSERT_NE(Question(), nullptr);
    EXPECT_EQ(Question()->scoreText->text, "0");
    runner->StepSeconds(1.5f);
    ASSERT_GT(quartet::CurrentGame::score(), 0) << "the blast went on behind the question";
    EXPECT_EQ(Question()->scoreText->text, engine::FormatInt(quartet::CurrentGame::score()));
}
