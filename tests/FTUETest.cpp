// The first-time tutorial on a fresh store: wrong swipes are ignored, right then up move the
// prepared board, the tutorial records and reports its end and goes. On a device whose tutorial
// is done it removes itself at once and result popups open later.
#include <gtest/gtest.h>

#include <map>

#include "ScreensFixture.h"
#include "state/CurrentGame.h"
#include "state/StoredKeys.h"
#include "ui/FTUE.h"
#include "ui/LevelSelector.h"
#include "ui/ResultPopup.h"

using namespace quartet;

namespace {

class FTUETest : public ScreensTest {
protected:
    const engine::Vec2 centre{540, 960};
    void StartFresh() {
        WriteLevel(1, SimpleLevel());
        StartGame();
        runner->Step();
    }
    FTUE* Tutorial() { return FTUE::Instance(); }
    int Swipes() { return runner->audio().CountOf("swipe"); }
    void Swipe(engine::Vec2 delta) {
        runner->Drag(centre, delta);
        runner->StepSeconds(1.5f);  // the move, any blast and the next spawn settle
    }
    int TutorialEvents() {
        int n = 0;
        for (auto& e : runner->analytics().events) n += e.event == "FTUE_1_Finished";
        return n;
    }
};

TEST_F(FTUETest, WrongSwipesAreIgnoredThenRightAndUpMoveTheBoardAndEndTheTutorial) {
    StartFresh();
    ASSERT_NE(Tutorial(), nullptr);
    EXPECT_EQ(Tutorial()->infoText->text, "<color=#5CFF17>SWIPE</color> TO MATCH BLOCKS");
    runner->StepSeconds(0.4f);
    EXPECT_NEAR(Tutorial()->infoText->gameObject().localScale.x, 1.0f, 1e-3f);
    EXPECT_TRUE(Tutorial()->handRect->gameObject().activeInHierarchy());
    JelGroup* lowerLeft = cell(0, 0).jelGroup;
    ASSERT_NE(lowerLeft, nullptr) << "the prepared board";

    EXPECT_EQ(Tutorial()->keysText->enabled, FTUE::ShowsKeysHint());
    EXPECT_EQ(Tutorial()->keysText->text, "OR USE THE ARROW KEYS");
    EXPECT_FALSE(level().ruleText->enabled) << "the tutorial speaks for itself";
    for (engine::Vec2 wrong : {engine::Vec2{0, 300}, engine::Vec2{-300, 0}, engine::Vec2{0, -300}}) {
        Swipe(wrong);
        EXPECT_FALSE(Tutorial()->swipesCompleted.right);
        EXPECT_FALSE(Tutorial()->swipesCompleted.up);
        EXPECT_EQ(Tutorial()->infoText->text, "NOT THAT WAY: <color=#5CFF17>SWIPE RIGHT</color>");
    }
    EXPECT_EQ(cell(0, 0).jelGroup, lowerLeft) << "the board did not move";
    EXPECT_EQ(Swipes(), 0);

    Swipe({300, 0});
    EXPECT_EQ(Swipes(), 1);
    EXPECT_EQ(cell(3, 0).jelGroup, lowerLeft) << "the tutorial made the move to the right";
    EXPECT_FALSE(FTUE::FtueDone());
    EXPECT_NEAR(Tutorial()->handRect->anchoredPosition.x, 0, 1e-3f) << "the hand now shows the swipe up";
    EXPECT_EQ(Tutorial()->infoText->text, "NOW <color=#5CFF17>SWIPE UP</color>");

    Swipe({300, 0});
    EXPECT_EQ(Swipes(), 1) << "a second right swipe does nothing";
    EXPECT_FALSE(Tutorial()->swipesCompleted.up);

    runner->Drag(centre, {0, 300});
    EXPECT_EQ(Swipes(), 2);
    EXPECT_TRUE(FTUE::FtueDone());
    ASSERT_EQ(TutorialEvents(), 1);
    EXPECT_EQ(runner->analytics().events.back().event, "FTUE_1_Finished");
    EXPECT_EQ(runner->analytics().events.back().level, 0);
    runner->StepSeconds(1.5f);
    ASSERT_NE(Tutorial(), nullptr) << "one line sends the player on";
    EXPECT_EQ(Tutorial()->infoText->text, "NOW MATCH COLOURS TO SCORE!");
    runner->StepSeconds(1.5f);
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_TRUE(level().ruleText->enabled) << "the rule stays under the board until the first blast";
    EXPECT_EQ(app().scene().Find("FTUE"), nullptr);
    EXPECT_NE(cell(3, 0).jelGroup, lowerLeft) << "the board made the move up";
    EXPECT_EQ(ResultPopup::appearDelay(), 0.0f) << "the run that completes the tutorial keeps no delay";

    // From now on swipes move the board directly.
    Swipe({-300, 0});
    EXPECT_EQ(Swipes(), 3);
    EXPECT_EQ(TutorialEvents(), 1);
}

TEST_F(FTUETest, TheHandPressesTravelsAndLiftsOutOfSight) {
    StartFresh();
    FTUE& ftue = *Tutorial();
    engine::GameObject& hand = ftue.handRect->gameObject();
    EXPECT_EQ(ftue.handRect->anchoredPosition, (engine::Vec2{-200, -400}));
    runner->StepSeconds(0.25f);
    EXPECT_NEAR(hand.localScale.x, 0.8f, 1e-3f);
    EXPECT_TRUE(ftue.clickImage->enabled);
    runner->StepSeconds(1.0f);
    EXPECT_NEAR(ftue.handRect->anchoredPosition.x, 200, 1e-3f);
    EXPECT_FALSE(hand.activeSelf()) << "the hand lifts and travels back hidden";
    runner->StepSeconds(0.25f);
    EXPECT_TRUE(hand.activeSelf());
    EXPECT_NEAR(ftue.handRect->anchoredPosition.x, -200, 1e-3f);
    EXPECT_FALSE(ftue.clickImage->enabled);
}

TEST_F(FTUETest, ADoneTutorialRemovesItselfAndDelaysResultPopups) {
    SkipTutorial();
    StartFresh();
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_EQ(app().scene().Find("infoText"), nullptr);
    EXPECT_EQ(ResultPopup::appearDelay(), 0.5f);
    FTUE::Swipe(InputManager::Direction::Right);  // no tutorial: nothing happens

    prefs().SetInt(keys::kScore, 100);
    ResultPopup::Show(false);
    ResultPopup& popup = *app().scene().FindAll<ResultPopup>().front();
    runner->StepSeconds(0.45f);
    EXPECT_EQ(popup.insideBgr->gameObject().localScale.x, 0.0f) << "still waiting for its delay";
    runner->StepSeconds(0.4f);
    EXPECT_NEAR(popup.insideBgr->gameObject().localScale.x, 1.0f, 1e-3f);
}

}  // namespace

// A wrong first swipe gets an answer: the hand starts its push to the right again at once, quicker.
TEST_F(FTUETest, AWrongFirstSwipeMakesTheHandPointTheWayAtOnce) {
    StartFresh();
    runner->StepSeconds(0.9f);  // the hand is part way through its slow demonstration
    runner->Drag(centre, {-300, 0});
    EXPECT_NEAR(Tutorial()->handRect->anchoredPosition.x, -200, 1e-3f) << "back at the start";
    runner->StepSeconds(0.45f);  // the press (0.2 s) and half of the quick push (0.5 s)
    EXPECT_GT(Tutorial()->handRect->anchoredPosition.x, -40.0f);
    EXPECT_FALSE(Tutorial()->swipesCompleted.right);
}

// REPLAY TUTORIAL plays on a board of its own: the game in progress, its score and best wait
// untouched and come back after it, and the tutorial's points count nowhere, however often it is
// replayed. Leaving a replay for another level brings the waiting game back first.
class TutorialReplayTest : public FTUETest {
protected:
    void SetUp() override {
        SkipTutorial();
        WriteLevel(1, SimpleLevel());
        WriteLevel(2, SimpleLevel());
        prefs().SetInt(keys::kScore, 40);
        prefs().SetInt(keys::kBestScore, 60);
        prefs().SetString("2,1", "0,0,3,False-0,1,3,False-0,2,4,False-0,3,4,False");
        StartGame();
        EnsureSounds();
        game = StoredGame();
    }
    // Every stored key but the switches the replay itself sets.
    std::map<std::string, engine::PrefValue> StoredGame() {
        std::map<std::string, engine::PrefValue> kept = prefs().All();
        kept.erase(keys::kFtueDone);
        return kept;
    }
    void ReplayTutorial() {
        TapButton("settings");
        runner->StepSeconds(0.4f);
        TapButton("howto");
        TapButton("tutorial");
        FinishTransition();
        runner->Step();
        ASSERT_NE(Tutorial(), nullptr);
    }
    std::map<std::string, engine::PrefValue> game;
};

TEST_F(TutorialReplayTest, TheGameInProgressComesBackAndTheTutorialsPointsCountNowhere) {
    for (int replay = 1; replay <= 3; ++replay) {
        SCOPED_TRACE(replay);
        ReplayTutorial();
        EXPECT_EQ(level().scoreText->text, "0") << "the tutorial's own score";
        EXPECT_EQ(level().bestText->text, "60");
        EXPECT_EQ(cell(2, 1).jelGroup, nullptr) << "the tutorial's prepared board, not the game's";
        ASSERT_NE(cell(0, 0).jelGroup, nullptr);
        Swipe({300, 0});
        EXPECT_GT(CurrentGame::score(), 0) << "the tutorial's first move scores on its own board";
        runner->Drag(centre, {0, 300});
        EXPECT_TRUE(FTUE::FtueDone());
        EXPECT_EQ(CurrentGame::score(), 40) << "stored at once, in the frame the tutorial ends";
        runner->StepSeconds(1.6f);
        FinishTransition();
        runner->Step();
        EXPECT_EQ(Tutorial(), nullptr);
        EXPECT_EQ(StoredGame(), game) << "the game in progress, as it was left";
        EXPECT_EQ(level().scoreText->text, "40");
        EXPECT_EQ(level().bestText->text, "60");
        ASSERT_NE(cell(2, 1).jelGroup, nullptr);
    }
}

TEST_F(TutorialReplayTest, AnotherLevelChosenOrTheReplayAskedAgainLeavesTheWaitingGameWhole) {
    ReplayTutorial();
    Swipe({300, 0});
    ReplayTutorial();  // asked again during the replay: the game parked first stands
    EXPECT_EQ(CurrentGame::score(), 0);
    LevelSelector::Show();
    runner->StepSeconds(0.4f);
    TapButton("level-2");
    FinishTransition();
    runner->Step();
    EXPECT_EQ(Tutorial(), nullptr) << "the replay is over";
    EXPECT_EQ(CurrentGame::score(), 0) << "level 2's own fresh game";
    EXPECT_EQ(prefs().GetInt(keys::ParkedPrefix(1) + keys::kScore), 40);
    EXPECT_EQ(prefs().GetInt(keys::ParkedPrefix(1) + keys::kBestScore), 60);
    EXPECT_EQ(prefs().GetString(keys::ParkedPrefix(1) + "2,1"), std::get<std::string>(game.at("2,1")));
}

// The rule under the board shows for a player who has not blasted yet outside the tutorial, and goes
// for good with their first blast.
TEST_F(FTUETest, TheRuleShowsUntilThePlayersFirstBlast) {
    SkipTutorial();
    prefs().SetString("1,1", "0,0,2,False-0,1,2,False-0,2,3,False-0,3,3,False");
    prefs().SetString("2,1", "0,0,4,False-0,1,4,False-0,2,2,False-0,3,2,False");
    StartFresh();
    EXPECT_TRUE(level().ruleText->enabled);
    EXPECT_NE(level().ruleText->text.find("SAME COLOURS THAT TOUCH BLAST"), std::string::npos);
    runner->StepSeconds(1.5f);  // the stored match blasts
    EXPECT_GT(CurrentGame::score(), 0);
    EXPECT_FALSE(level().ruleText->enabled);
    EXPECT_EQ(prefs().GetInt(keys::kRuleLearned), 1);
    ASSERT_TRUE(runner->LoadScene("Game"));
    runner->Step(2);
    EXPECT_FALSE(level().ruleText->enabled) << "once learned, never shown again";
}
