// The result popup: the percentile formula, coins, the texts of the failure variant, the count-up
// through the stored score, both restarts, and closing.
#include <gtest/gtest.h>

#include <climits>

#include "ScreensFixture.h"
#include "platform/ReferenceFrame.h"
#include "state/CurrentGame.h"
#include "state/GameRecord.h"
#include "state/StoredKeys.h"
#include "ui/ResultPopup.h"

using namespace quartet;

TEST(ResultPopupPercentileTest, FollowsTheFormulaAndReaches99OnlyForHugeScores) {
    // The cast cuts the fraction off, so a value just under 98 shows as 97. INT_MAX is here to
    // show that the largest score still gives 99.
    const std::pair<int, int> cases[] = {{0, 1},       {100, 3},     {500, 13},    {1000, 24},
                                         {2503, 50},   {5000, 74},   {10000, 92},  {17041, 98},
                                         {100000, 98}, {140000, 98}, {150000, 99}, {INT_MAX, 99}};
    for (auto [score, shown] : cases)
        EXPECT_EQ(static_cast<int>(ResultPopup::CalculatePercentile(score)), shown) << score;
    // Together with the row for 17041 this pins the step to one point: 17040 is still below 98 and
    // 17041 shows it.
    EXPECT_LT(ResultPopup::CalculatePercentile(17040), 98.0);
}

class ResultPopupTest : public ScreensTest {
protected:
    // Null when the scene holds no popup, which the tests use to see that it has gone. With
    // several it gives the first one found.
    ResultPopup* Popup() {
        auto all = app().scene().FindAll<ResultPopup>();
        return all.empty() ? nullptr : all.front();
    }
    ResultPopup& Open(int score, int best, bool success = false) {
        // Show is told only which variant to open, so the score and the best have to be in the
        // store before the call.
        prefs().SetInt(keys::kScore, score);
        prefs().SetInt(keys::kBestScore, best);
        ResultPopup::Show(success);
        EXPECT_NE(Popup(), nullptr);
        return *Popup();
    }
};

TEST_F(ResultPopupTest, FailureShowsCoinsPercentileBestAndTitle) {
    StartPlaying();
    struct Case {
        int score, best;
        bool beaten;  // the game passed the best it started with
        const char *earned, *beat, *title, *close;
    };
    // A tie with the old best is no new best.
    const Case cases[] = {{0, 0, false, "+0", "1%", "SCORE", "YOUR BEST EQUALLED"},
                          {99, 500, false, "+0", "3%", "SCORE", "401 SHORT OF YOUR BEST (19%)"},
                          {100, 100, true, "+1", "3%", "NEW BEST SCORE", "YOUR BEST EVER"},
                          {100, 100, false, "+1", "3%", "SCORE", "YOUR BEST EQUALLED"},
                          {250, 900, false, "+2", "7%", "SCORE", "650 SHORT OF YOUR BEST (27%)"}};
    for (const Case& c : cases) {
        // The new game comes first and the flag after it, so each case runs with its own `beaten`
        // and not with the one before. The two cases of 100 against 100 differ in this flag alone:
        // the title follows the flag, not a comparison of the numbers.
        GameRecord::StartNewGame();
        GameRecord::SetBeatBest(c.beaten);
        ResultPopup& popup = Open(c.score, c.best);
        EXPECT_TRUE(ResultPopup::IsActive());
        // One coin for each full hundred: 99 earns none and 250 earns 2. The closing line cuts its
        // percentage down in the same way, as 99 of 500 is 19.8 and shows 19%.
        EXPECT_EQ(popup.earnedCoins, c.score / 100);
        EXPECT_EQ(popup.earnedText->text, c.earned) << c.score;
        EXPECT_EQ(popup.beatPercentage->text, c.beat) << c.score;
        EXPECT_EQ(popup.scoreTitle->text, c.title) << c.score;
        EXPECT_EQ(popup.highScore->text, engine::FormatInt(c.best));
        EXPECT_EQ(popup.failTitleText->text, "GAME OVER!");
        EXPECT_TRUE(popup.failArea->activeSelf());
        EXPECT_FALSE(popup.successArea->activeSelf());
        EXPECT_EQ(popup.bestScoreBgr->color == popup.bestScoreColor, c.beaten);
        EXPECT_EQ(popup.closeText->text, c.close);
        // Popup() returns the first one it finds, so the old popup has to be gone before the next
        // case opens its own.
        app().scene().Destroy(popup.gameObject());
        runner->Step();
    }
    // One sound for each popup opened, counted over all the cases.
    EXPECT_EQ(runner->audio().CountOf("fail"), static_cast<int>(std::size(cases)));
}

TEST_F(ResultPopupTest, CountsOnlyTheScoreTextUpAndOpensOnRealTime) {
    StartPlaying();
    ResultPopup& popup = Open(60, 80);
    EXPECT_EQ(popup.score->text, "0");
    EXPECT_EQ(popup.insideBgr->gameObject().localScale.x, 0.0f);
    // Stopped before the panel has opened, so the opening can't be running on scaled time.
    app().time().timeScale = 0;  // the panel opens regardless
    runner->StepSeconds(ResultPopup::appearDelay() + 0.35f);
    EXPECT_NEAR(popup.insideBgr->gameObject().localScale.x, 1.0f, 1e-4f);
    EXPECT_NEAR(popup.bgr->color.a, 0.45f, 1e-4f);  // light: the final board shows
    EXPECT_EQ(popup.score->text, "0") << "the count-up runs on scaled time";
    app().time().timeScale = 1;

    // Collects the different texts seen over 60 frames. More than ten of them means the number
    // climbs through values in between instead of jumping from 0 to 60.
    std::set<std::string> shown;
    for (int i = 0; i < 60; ++i) {
        runner->Step();
        shown.insert(popup.score->text);
        EXPECT_EQ(prefs().GetInt(keys::kScore), 60) << "the store holds the real score throughout";
    }
    EXPECT_GT(shown.size(), 10u) << "the text counts";
    EXPECT_EQ(popup.score->text, "60");
    EXPECT_EQ(popup.tempScore(), 60);
    // Open wrote the score straight into the store, so the game screen still shows its 0 unless
    // the popup wrote to it.
    EXPECT_EQ(level().scoreText->text, "0") << "the game screen's score text is not touched";
}

TEST_F(ResultPopupTest, FailureRestartBanksCoinsWipesBoardAndScoreAndReloadsTheSameLevel) {
    prefs().SetInt(keys::kMoney, 7);
    prefs().SetInt(keys::kSelectedLevelIndex, 3);
    prefs().SetString("1,2", "2,0,1,False");
    // "1,2" lies on this level's 4x4 board and "5,5" outside it, so the wipe is tried on both
    // kinds of cell.
    prefs().SetString("5,5", "2,0,3,False");
    StartPlaying(3);
    ASSERT_GE(OccupiedCells(), 1);
    Open(250, 900);
    runner->StepSeconds(1.2f);
    TapButton("restart");

    EXPECT_FALSE(ResultPopup::IsActive());
    // The 7 coins from before and 2 for the score of 250.
    EXPECT_EQ(prefs().GetInt(keys::kMoney), 9);
    EXPECT_EQ(level().moneyText->text, "9");
    EXPECT_EQ(prefs().GetInt(keys::kScore), 0);
    // The default "?" tells a missing key from an empty one: each cell of the board must be stored
    // as "". For "5,5" below, a removed key passes as well.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(prefs().GetString(CellKey({x, y}), "?"), "") << x << "," << y;
    EXPECT_EQ(prefs().GetString("5,5", ""), "") << "a cell of a bigger board played before is cleared too";
    EXPECT_EQ(runner->audio().CountOf("click"), 1);
    // Held by reference, so after the transition `back()` gives the event added by the reload.
    auto& events = runner->analytics().events;
    ASSERT_EQ(events.back().event, "level_failed");
    EXPECT_EQ(events.back().level, 3);
    // The coins, score and cells checked above are already settled while the transition still
    // runs; the reload comes only when it finishes.
    EXPECT_TRUE(TransitionRunning());

    FinishTransition();
    EXPECT_EQ(events.back().event, "level_started");
    EXPECT_EQ(events.back().level, 3);
    EXPECT_EQ(prefs().GetInt(keys::kSelectedLevelIndex), 3);
    EXPECT_EQ(Popup(), nullptr) << "the popup went away with the scene";
    EXPECT_EQ(OccupiedCells(), 1) << "a fresh board with one random group";
}

TEST_F(ResultPopupTest, BankedCoinsStopAtTheLargestCount) {
    // A score of 100000 earns 1000 coins, and 2147483000 + 1000 would pass the largest int by 353.
    prefs().SetInt(keys::kMoney, 2147483000);
    StartPlaying();
    Open(100000, 100000);
    runner->StepSeconds(1.2f);
    TapButton("restart");
    EXPECT_EQ(prefs().GetInt(keys::kMoney), 2147483647);
}

TEST_F(ResultPopupTest, KeepPlayingEarnsNothingKeepsTheBoardAndReportsCompletion) {
    prefs().SetInt(keys::kMoney, 7);
    prefs().SetString("1,2", "2,0,1,False");
    StartPlaying();
    // As a failure this score would pay 4 coins, so money that stays at 7 shows that the success
    // variant pays none.
    ResultPopup& popup = Open(450, 900, true);
    EXPECT_TRUE(popup.successArea->activeSelf());
    EXPECT_FALSE(popup.failArea->activeSelf());
    EXPECT_EQ(popup.successTitleText->text, "LEVEL COMPLETE");
    EXPECT_EQ(runner->audio().CountOf("complete"), 1);
    runner->StepSeconds(1.2f);
    EXPECT_EQ(prefs().GetInt(keys::kScore), 450) << "no count-up in the success variant";
    // Kept to compare with the level after the restart: the same object means that the scene was
    // not loaded again.
    engine::Ref<Level> before = &level();
    TapButton("restart");
    EXPECT_FALSE(ResultPopup::IsActive());
    EXPECT_EQ(prefs().GetInt(keys::kMoney), 7);
    EXPECT_EQ(runner->analytics().events.back().event, "level_completed");
    EXPECT_EQ(runner->analytics().events.back().level, 1);
    // A second's wait, so that a transition begun a little after the tap would be noticed too.
    runner->StepSeconds(1);
    EXPECT_FALSE(TransitionRunning()) << "the same board plays on";
    EXPECT_EQ(Level::Instance(), before.get());
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(prefs().GetInt(keys::kScore), 450);
    EXPECT_EQ(prefs().GetString("1,2"), "2,0,1,False");
}

TEST_F(ResultPopupTest, ARestartDuringTheCountUpFreezesItWhereItStands) {
    StartPlaying();
    ResultPopup& popup = Open(5000, 9000);
    runner->StepSeconds(0.5f);
    // Called directly and not by a tap, so the restart falls at this very moment of the count.
    popup.OnRestartClick();
    int frozen = popup.tempScore();
    // Strictly between 0 and 5000, or the test would have caught the count before its start or
    // after its end and shown nothing about freezing.
    EXPECT_GT(frozen, 0);
    EXPECT_LT(frozen, 5000);
    runner->StepSeconds(0.4f);
    EXPECT_EQ(popup.tempScore(), frozen);
    EXPECT_EQ(prefs().GetInt(keys::kScore), 0) << "the restart's wipe stands";
    // Lets the reload that the restart began run to its end before the fixture is taken down.
    FinishTransition();
}

TEST_F(ResultPopupTest, CloseClearsIsActiveAndRemovesThePopup) {
    StartPlaying();
    ASSERT_NE(level().gameOverBanner, nullptr);
    EXPECT_FALSE(level().gameOverBanner->activeSelf());
    Open(300, 300);
    runner->StepSeconds(0.6f);
    TapButton("close");
    // The flag is cleared at once, while the popup itself leaves the scene a little later, hence
    // the wait before looking for it.
    EXPECT_FALSE(ResultPopup::IsActive());
    runner->StepSeconds(0.35f);
    EXPECT_EQ(Popup(), nullptr);
    // Closing loads nothing anew: the finished board stays, now with its banner showing.
    EXPECT_FALSE(TransitionRunning());
    EXPECT_TRUE(level().gameOverBanner->activeSelf()) << "the full board says why and what to do";
}

// The final board shows through a light veil, clear of both cards, and the popup says why the game
// ended and what the game did.
TEST_F(ResultPopupTest, GameOverIsReadableAndTheBoardStaysInSight) {
    StartPlaying();
    // Written before the popup opens, so that its texts have these numbers to show.
    prefs().SetInt(keys::kMoves, 57);
    prefs().SetInt(keys::kLongestChain, 4);
    ResultPopup& popup = Open(300, 300);
    runner->StepSeconds(0.6f);
    EXPECT_LE(popup.bgr->color.a, 0.5f);
    EXPECT_TRUE(popup.bgr->fillsWindow) << "the letterbox bands dim too";
    engine::GameObject* reason = popup.failArea->FindChild("Top")->FindChild("Reason");
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(reason->GetComponent<engine::Text>()->text, "NO MOVES LEFT");
    EXPECT_EQ(popup.movesText->text, "57");
    EXPECT_EQ(popup.chainText->text, "\u00d74");

    // The board reaches kViewWidthShare of the frame's width each way from the middle, as high as wide.
    const float boardHalf = Board::kViewWidthShare * engine::kReferenceFrame.x / 2;
    const engine::Rect boardRect{engine::kReferenceFrame.x / 2 - boardHalf,
                                 engine::kReferenceFrame.y / 2 - boardHalf, 2 * boardHalf, 2 * boardHalf};
    int drawn = 0;
    // Walks up the parents, so an image at any depth below the popup counts, as does one on the
    // popup's own object.
    auto inPopup = [&](const engine::GameObject* o) {
        for (; o; o = o->parent())
            if (o == &popup.gameObject()) return true;
        return false;
    };
    for (engine::Image* image : app().scene().FindAll<engine::Image>()) {
        // The search covers the whole scene, so the game screen's images are passed over, as are
        // hidden ones such as those of the success area. The veil is left out because it is meant
        // to lie over the board.
        if (image == popup.bgr || !inPopup(&image->gameObject()) || !image->gameObject().activeInHierarchy())
            continue;
        const engine::Rect r = image->GetComponent<engine::RectTransform>()->CanvasRect();
        // Only the vertical extent is compared: an image must end before the board begins or begin
        // where it ends. Touching an edge is allowed, but an image beside the board at its height
        // would fail.
        EXPECT_TRUE(r.y >= boardRect.y + boardRect.h || r.y + r.h <= boardRect.y)
            << image->gameObject().name << " covers the board";
        ++drawn;
    }
    // Without this count the loop would also pass if it had found no image to check.
    EXPECT_GT(drawn, 4);
}

TEST(ResultPopupTextsTest, ChainShownAndHowClose) {
    EXPECT_EQ(ResultPopup::ChainShown(0), "\u2014");
    EXPECT_EQ(ResultPopup::ChainShown(7), "\u00d77");
    // With a best of 0 the tie is answered first, so no share of zero has to be worked out.
    EXPECT_EQ(ResultPopup::HowCloseToBest(0, 0, false), "YOUR BEST EQUALLED");
    // 2000 - 1880 leaves 120, and 1880 of 2000 is 94%.
    EXPECT_EQ(ResultPopup::HowCloseToBest(1880, 2000, false), "120 SHORT OF YOUR BEST (94%)");
    // The score equals the best here too, but the flag goes before the tie, even at the largest
    // int.
    EXPECT_EQ(ResultPopup::HowCloseToBest(2147483647, 2147483647, true), "YOUR BEST EVER");
}
