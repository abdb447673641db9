// Hot reload of level files: an edit of the level on screen rebuilds it, a broken edit is named on
// screen and the level stays.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "platform/Rendering.h"
#include "ui/LevelReloader.h"

namespace quartet {
namespace {

class LevelReloaderTest : public GameTest {
protected:
    bool MessageShown() { return level().messageText->enabled && !level().messageText->text.empty(); }
};

TEST_F(LevelReloaderTest, RebuildsTheLevelOnScreenAndKeepsItWhenAnEditBreaks) {
    SkipTutorial();
    WriteLevel(1, SimpleLevel("4"));
    WriteLevel(2, SimpleLevel("6"));
    StartGame();
    LevelReloader::Start(app());
    ASSERT_EQ(board().boardSize.first, 4);

    WriteLevel(1, SimpleLevel("5.0"));  // each edit changes the size: two writes can share a time stamp
    ASSERT_TRUE(runner->StepUntil(
        [] { return Level::Instance() && Level::Instance()->board->boardSize.first == 5; }, 3.0f));
    EXPECT_FALSE(MessageShown());

    // Broken on screen: named, and the board stays; the reloader lives on across the rebuild.
    Level* rebuilt = &level();
    WriteLevel(1, SimpleLevel("0"));
    runner->StepSeconds(1.2f);
    EXPECT_EQ(&level(), rebuilt);
    EXPECT_EQ(board().boardSize.first, 5);
    ASSERT_TRUE(MessageShown());
    EXPECT_EQ(level().messageText->text, "Level 1 can't be played: boardSize is 0, not 1 or more");

    // Another level's problem shows too; once mended, the one still broken is named again.
    WriteLevel(1, SimpleLevel("50"));
    WriteLevel(2, "{");
    runner->StepSeconds(1.2f);
    EXPECT_EQ(level().messageText->text,
              "Level 1 can't be played: boardSize is 50, larger than the 12 cells a side the screen can show")
        << "the level on screen goes first";
    WriteLevel(1, SimpleLevel("5"));  // mended: rebuilt, and its problem is gone
    runner->StepSeconds(1.2f);
    EXPECT_TRUE(level().messageText->text.starts_with("Level 2 can't be played: not valid JSON"))
        << level().messageText->text;
    WriteLevel(2, SimpleLevel("3.0"));
    runner->StepUntil([] { return Level::Instance() && !Level::Instance()->messageText->enabled; }, 3.0f);
    EXPECT_FALSE(MessageShown());
    EXPECT_EQ(board().boardSize.first, 5);
}

}  // namespace
}  // namespace quartet
