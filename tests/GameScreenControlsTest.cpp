// The game screen's restart control: the same level reloads behind the veil, with no failure or
// completion report and no stored value changed.
#include <gtest/gtest.h>

#include "ScreensFixture.h"

TEST_F(ScreensTest, TheGameScreensRestartReloadsTheLevelBehindTheVeil) {
    prefs().SetInt("score", 120);
    prefs().SetInt("SelectedLevelIndex", 2);
    StartPlaying(2);
    runner->Step();
    TapButton("restart-game");
    EXPECT_TRUE(TransitionRunning());
    FinishTransition();
    auto& events = runner->analytics().events;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].event, "level_started");
    EXPECT_EQ(events[1].level, 2);
    EXPECT_EQ(prefs().GetInt("score"), 120);
    EXPECT_EQ(level().scoreText->text, "120");
}
