// The board's invariants at rest: boards that play makes pass, and each kind of broken board is
// named; stored oddities pass only when the board was restored with them.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/BoardInvariants.h"
#include "platform/Physics.h"

using namespace quartet;

namespace {

// Ends each line with a newline, so an empty list gives "". Comparing with "" therefore asserts
// that there are no problems at all, and a failure prints every problem that was found.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

// Four cells of which no two are neighbours, so nothing matches whatever they hold.
constexpr const char* kApart[] = {"0,0", "2,0", "0,2", "2,2"};

class BoardInvariantsTest : public GameTest {
protected:
    // Stores values[i] under kApart[i] and leaves the other cells without a value. kApart has four
    // entries, so more than four values would read past its end. The level and the cells have to
    // be written before StartGame, which builds the board from them.
    void StartWith(const std::vector<std::string>& values, const std::string& levelColors = "4") {
        SkipTutorial();
        WriteLevel(1, "{\"boardSize\": 4, \"difficultyLevels\": [{\"scoreThreshold\": 0, \"colorCount\": " +
                          levelColors + ", \"shapeTypes\": [1], \"shapePercents\": [100]}]}");
        for (std::size_t i = 0; i < values.size(); ++i) prefs().SetString(kApart[i], values[i]);
        StartGame();
    }
    // Leaves the context's stored allowances unset, so oddities the board was restored with are
    // reported too. The number of colors comes from the running board, so StartWith has to come
    // first.
    InvariantContext Strict(int score = 0) {
        InvariantContext context;
        context.colorsInPlay = board().difficulty().colorCount;
        context.score = score;
        return context;
    }
};

TEST_F(BoardInvariantsTest, EveryShapeThatPlayMakesPasses) {
    StartWith({
        "0,0,1,False-0,1,1,False-0,2,1,False-0,3,1,False",  // one color
        "0,0,1,False-0,1,1,False-0,2,2,False-0,3,2,False",  // two halves
        "0,3,3,False-0,0,3,True-0,1,1,False-0,2,4,False",   // a half across quarters 3 and 0, two singles
        "0,2,4,False-0,0,1,False-0,3,2,False-0,1,3,False",  // four singles, in any list order
    });
    ASSERT_EQ(OccupiedCells(), 4);
    EXPECT_EQ(Joined(CheckBoardInvariants(board(), Strict())), "");

    BoardInvariantWatch watch;
    // The watch starts at score 0 and compares each score with the one before: 40 after 0 passes,
    // 40 again passes because staying level is no drop, and 20 after 40 is reported.
    watch.Begin(board(), 0);
    EXPECT_EQ(Joined(watch.Check(board(), 40)), "");
    EXPECT_EQ(Joined(watch.Check(board(), 40)), "");
    EXPECT_EQ(Joined(watch.Check(board(), 20)), "the score dropped from 40 to 20\n");
}

TEST_F(BoardInvariantsTest, BrokenGroupsAreNamedUnlessTheyWereStoredSo) {
    // The problem is only a part of the expected text, because the check may word the line more
    // fully or report further lines for the same cell.
    struct Case {
        const char* stored;
        const char* problem;
    };
    // In the second row the records name quarters 0, 1, 1 and 3, which gives the counts 1,2,0,1:
    // four pieces in all, so counting pieces alone would miss it. The two rows after it fill every
    // quarter once but with colors that form no shape: equal colors in opposite quarters, and
    // three of one color.
    const Case cases[] = {
        {"0,0,1,False-0,1,1,False-0,2,1,False", "cell (0,0): its group holds 3 pieces, per quarter 1,1,1,0"},
        {"0,0,1,False-0,1,1,False-0,1,2,False-0,3,2,False", "per quarter 1,2,0,1, not one in each"},
        {"0,0,1,False-0,1,2,False-0,2,1,False-0,3,2,False", "quarter colors 1,2,1,2 are not a shape"},
        {"0,0,1,False-0,1,1,False-0,2,1,False-0,3,2,False", "quarter colors 1,1,1,2 are not a shape"},
        {"0,0,7,False-0,1,7,False-0,2,7,False-0,3,7,False",
         "piece 1 has color 7, outside the 4 colors in play, and no stored piece had it"},
        {"1,0,1,False-0,1,1,False-0,2,1,False-0,3,1,False", "piece 1 is a stick, not a mini"},
        {"2,0,1,True-0,1,1,False-0,2,1,False-0,3,1,False", "piece 1 is a full, not a mini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case gets its own runner, so the cell stored for one case does not reach the next.
        MakeRunner();
        StartWith({c.stored});
        std::string found = Joined(CheckBoardInvariants(board(), Strict()));
        EXPECT_NE(found.find(c.problem), std::string::npos) << found;

        // Restored like that, the board carries it, and the check lets it pass.
        InvariantContext context = Strict();
        // The allowances are taken from the same untouched board that was just reported, so only
        // the context differs between the two checks.
        context.stored = AllowancesOf(board());
        EXPECT_EQ(Joined(CheckBoardInvariants(board(), context)), "");
    }
}

TEST_F(BoardInvariantsTest, BrokenCellsAndLeftoversOfABlastAreNamed) {
    StartWith({"0,0,1,False-0,1,1,False-0,2,2,False-0,3,2,False",
               "0,0,3,False-0,1,3,False-0,2,3,False-0,3,3,False"});
    // The index counts from 0 and the messages from 1, so this is "piece 2" in the expected text.
    Jel& thrown = *pieces(0, 0)[1];
    thrown.rb->isKinematic = false;
    thrown.matchId = 5;
    cell(2, 0).jelGroup->animatingActive = true;
    Cell& hollow = cell(3, 3);
    hollow.cellType = CellType::HasJelly;
    Cell& ghost = cell(1, 1);
    // The type of cell (1,1) stays Empty, so this one assignment gives two problems: an Empty cell
    // with a group, and a group held by two cells.
    ghost.jelGroup = cell(2, 0).jelGroup;

    // The whole text is compared, so an extra problem or another order fails as well. Cells are
    // reported in board order, row by row from the bottom, which puts (2,0) before (1,1), and the
    // score comes last.
    EXPECT_EQ(Joined(CheckBoardInvariants(board(), Strict(-1))),
              "cell (0,0): piece 2 was thrown but is still in the group's list\n"
              "cell (0,0): piece 2 still has match id 5 at rest\n"
              "cell (2,0): its group is still animating at rest\n"
              "cell (1,1) is Empty but holds a group\n"
              "cell (1,1) holds the same group as cell (2,0)\n"
              "cell (3,3) is HasJelly but holds no group\n"
              "the score is -1, below 0\n");
}

TEST_F(BoardInvariantsTest, TheStoredBoardIsComparedWithTheBoardInMemory) {
    const std::string half = "0,0,1,False-0,1,1,False-0,2,2,False-0,3,2,False";
    StartWith({half});
    // The board at rest after its start is already stored.
    EXPECT_EQ(Joined(CompareStoredBoard(board(), prefs())), "");

    // Both edits go to the store behind the board's back, so the pieces in memory stay as they
    // were. An empty cell is stored as an empty string, which is why a deleted key is a difference
    // even though the cell holds nothing.
    prefs().SetString("0,0", "0,0,1,False");
    prefs().DeleteKey("3,3");
    EXPECT_EQ(Joined(CompareStoredBoard(board(), prefs())),
              "cell (0,0) stores \"0,0,1,False\" but holds \"" + half +
                  "\"\n"
                  "cell (3,3) has no stored value; it holds \"\"\n");
}

}  // namespace
