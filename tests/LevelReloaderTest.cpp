// Hot reload of level files: an edit of the level on screen rebuilds it, a broken edit is named on
// screen and the level stays.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "platform/ReferenceFrame.h"
#include "platform/Rendering.h"
#include "platform/WordWrap.h"
#include "ui/LevelReloader.h"

namespace quartet {
namespace {

class LevelReloaderTest : public GameTest {
protected:
    bool MessageShown() { return level().messageText->enabled && !level().messageText->text.empty(); }
};

// A broken edit's line is read beside the board it keeps: in lines that fit its box, at least as
// large as the BEST label, below the board and above the level button, never shrunk across the board.
TEST_F(LevelReloaderTest, TheProblemLineIsReadableAndOffTheBoard) {
    SkipTutorial();
    WriteLevel(1, SimpleLevel("12"));
    StartGame();
    LevelReloader::Start(app());
    WriteLevel(1, R"({"boardSize": 4, "difficultyLevels": [{"scoreThreshold": 0, "colorCount": 4,)"
                  R"( "shapeTypes": [1, 2], "shapePercents": [50, 40]}]})");
    runner->StepSeconds(1.2f);
    ASSERT_TRUE(MessageShown());
    ASSERT_GT(level().problem.size(), 2 * Level::kProblemLineWidth) << "a line that needs wrapping";
    const engine::Text& shown = *level().messageText;
    EXPECT_EQ(shown.text, engine::WrapWords(level().problem, Level::kProblemLineWidth, Level::kProblemLines));
    std::size_t lines = 1, longest = 0, run = 0;
    for (char c : shown.text) {
        if (c == '\n') {
            ++lines;
            run = 0;
        } else {
            longest = std::max(longest, ++run);
        }
    }
    EXPECT_GT(lines, 1u);
    EXPECT_LE(lines, Level::kProblemLines);
    EXPECT_LE(longest, Level::kProblemLineWidth);
    const auto* best = app().scene().Find("BestLabel")->GetComponent<engine::Text>();
    EXPECT_GE(shown.fontSize, best->fontSize);

    // The board is a square as wide as its share of the view, in the middle of the frame (y up).
    const float boardBottom =
        engine::kReferenceFrame.y / 2 - Board::kViewWidthShare * engine::kReferenceFrame.x / 2;
    const engine::Rect box = shown.gameObject().GetComponent<engine::RectTransform>()->CanvasRect();
    EXPECT_LE(box.y + box.h, boardBottom);
    EXPECT_GE(box.h, static_cast<float>(Level::kProblemLines) * shown.fontSize);
    const engine::Rect button =
        app().scene().Find("Levels")->GetComponent<engine::RectTransform>()->CanvasRect();
    EXPECT_GE(box.y, button.y + button.h);
}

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
    EXPECT_EQ(level().problem, "Level 1 can't be played: boardSize is 0, not 1 or more");

    // Another level's problem shows too; once mended, the one still broken is named again.
    WriteLevel(1, SimpleLevel("50"));
    WriteLevel(2, "{");
    runner->StepSeconds(1.2f);
    EXPECT_EQ(level().problem,
              "Level 1 can't be played: boardSize is 50, larger than the 12 cells a side the screen can show")
        << "the level on screen goes first";
    WriteLevel(1, SimpleLevel("5"));  // mended: rebuilt, and its problem is gone
    runner->StepSeconds(1.2f);
    EXPECT_TRUE(level().problem.starts_with("Level 2 can't be played: not valid JSON")) << level().problem;
    WriteLevel(2, SimpleLevel("3.0"));
    runner->StepUntil([] { return Level::Instance() && !Level::Instance()->messageText->enabled; }, 3.0f);
    EXPECT_FALSE(MessageShown());
    EXPECT_EQ(board().boardSize.first, 5);
}

// A level file saved for a moment with a smaller board (an editor saving as its designer types)
// keeps the blocks outside it: they wait in the store and come back with the larger size, until a
// move is played on the smaller board.
TEST_F(LevelReloaderTest, ABrieflySmallerBoardKeepsTheBlocksOutsideItUntilAMoveIsPlayed) {
    SkipTutorial();
    const std::string corner = "0,0,2,False-0,1,2,False-0,2,2,False-0,3,2,False";
    WriteLevel(1, SimpleLevel("6"));
    prefs().SetString("5,5", corner);
    prefs().SetString("0,0", "0,0,3,False-0,1,3,False-0,2,3,False-0,3,3,False");
    StartGame();
    LevelReloader::Start(app());
    auto sizeBecomes = [&](int n) {
        return runner->StepUntil(
            [n] { return Level::Instance() && Level::Instance()->board->boardSize.first == n; }, 3.0f);
    };
    WriteLevel(1, SimpleLevel("4.0"));
    ASSERT_TRUE(sizeBecomes(4));
    EXPECT_EQ(prefs().GetString("5,5"), corner) << "kept while no move is played on the smaller board";
    WriteLevel(1, SimpleLevel("6.00"));
    ASSERT_TRUE(sizeBecomes(6));
    ASSERT_NE(cell(5, 5).jelGroup, nullptr) << "the block comes back with the larger size";

    WriteLevel(1, SimpleLevel("4"));
    ASSERT_TRUE(sizeBecomes(4));
    runner->StepSeconds(2);  // the scene transition's fade is over
    const int swipes = runner->audio().CountOf("swipe");
    runner->Drag({540, 960}, {300, 0});
    runner->StepSeconds(1.5f);
    ASSERT_EQ(runner->audio().CountOf("swipe"), swipes + 1) << "the move was played";
    EXPECT_FALSE(prefs().HasKey("5,5")) << "a move on the smaller board plays its size";
}

}  // namespace
}  // namespace quartet
