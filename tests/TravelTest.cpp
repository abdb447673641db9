// Group travel: the rules' slide played by the cells, its end, and the move triggers.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameFixture.h"
#include "platform/Rendering.h"

using namespace quartet;
using Dir = InputManager::Direction;
using D = DirectionEnum;

// Moves groups from cell to cell directly, so no spawn, match or refill follows a swipe and a test
// sees the travel alone. Each test stores its groups under "x,y" keys before StartGame, then
// swipes, steps frames until the board settles and checks owners, timing and haptics.
class TravelTest : public GameTest {
protected:
    void SetUp() override {
        SkipTutorial();
        WriteLevel(1, SimpleLevel());
    }
    // The rules' slide of the board laid out, played cell by cell as the board's move does.
    void Swipe(Dir d) {
        std::vector<rules::Slid> slides;
        rules::Slide(laid, d, &slides);
        // The order of the slides matters: a cell that is still occupied takes nothing, so a
        // group's target must be vacated before its turn comes.
        for (const rules::Slid& s : slides) board().cells[s.to]->GetNewJelGroup(*board().cells[s.from], d);
    }
    bool Settled() {
        return std::all_of(board().cells.begin(), board().cells.end(), [](Cell* c) {
            // The empty check comes first because an empty cell's jelGroup is null.
            return c->cellType == CellType::Empty || !c->jelGroup->animatingActive;
        });
    }
    // A running total since the runner was made, so a second swipe in the same test adds to the
    // first.
    int Lights() { return runner->haptics().felt[0]; }
};

TEST_F(TravelTest, ARowClosesUpTowardTheSwipeKeepingItsOrder) {
    prefs().SetString("1,0", "0,0,1,False");
    prefs().SetString("3,0", "0,0,2,False");
    StartGame();
    JelGroup* a = cell(1, 0).jelGroup;
    JelGroup* b = cell(3, 0).jelGroup;
    Swipe(Dir::Right);
    EXPECT_EQ(cell(3, 0).jelGroup, b);
    EXPECT_EQ(cell(2, 0).jelGroup, a);
    EXPECT_EQ(cell(1, 0).cellType, CellType::Empty);
    EXPECT_EQ(cell(1, 0).jelGroup, nullptr);
    EXPECT_EQ(a->owner, &cell(2, 0));
    EXPECT_TRUE(a->animatingActive);
    EXPECT_FALSE(b->animatingActive);
    // Re-parented where it was drawn, then sliding at 15 units a second.
    EXPECT_EQ(a->gameObject().parent(), &cell(2, 0).gameObject());
    EXPECT_NEAR(a->gameObject().position().x, cell(1, 0).gameObject().position().x, 1e-5f);
    ASSERT_TRUE(runner->StepUntil([&] { return Settled(); }, 1));
    // One cell is 1.1 units, so the slide takes 1.1 / 15 = 0.073 s. This reads the whole clock
    // rather than the time since the swipe, hence the extra frame: about 0.090 s, give or take
    // 0.025.
    EXPECT_NEAR(app().time().time, 1.1 / 15 + 1.0 / 60, 1.5 / 60);
    EXPECT_EQ(a->gameObject().localPosition, (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(Lights(), 1);  // the group already at the edge did not move

    Swipe(Dir::Left);
    EXPECT_EQ(cell(0, 0).jelGroup, a);
    EXPECT_EQ(cell(1, 0).jelGroup, b);
    ASSERT_TRUE(runner->StepUntil([&] { return Settled(); }, 1));
    // Both groups moved this time, 2 to 0 and 3 to 1, which adds two to the earlier one.
    EXPECT_EQ(Lights(), 3);
}

TEST_F(TravelTest, AGroupBehindEmptyCellsGoesStraightToItsEndInOneSlide) {
    prefs().SetString("0,0", "0,0,1,False");
    StartGame();
    JelGroup* g = cell(0, 0).jelGroup;
    Swipe(Dir::Up);
    EXPECT_EQ(cell(0, 3).jelGroup, g);
    // A single trigger for three cells: the group does not stop at the cells between.
    EXPECT_EQ(g->jelList[0]->animator->triggers.size(), 1u);
    double start = app().time().time;
    ASSERT_TRUE(runner->StepUntil([&] { return Settled(); }, 1));
    // Three cells are 3.3 units, 0.22 s at the same speed.
    EXPECT_NEAR(app().time().time - start, 3 * 1.1 / 15, 1.5 / 60);
    EXPECT_EQ(Lights(), 1);
}

TEST_F(TravelTest, AnOccupiedCellOrAnEmptySourceTakesNothing) {
    prefs().SetString("2,2", "0,0,1,False");
    prefs().SetString("2,3", "0,0,2,False");
    StartGame();
    // Called on the cells directly, to reach the guards in GetNewJelGroup without going through
    // the rules' slide.
    cell(2, 3).GetNewJelGroup(cell(2, 2), Dir::Up);  // occupied
    cell(2, 0).GetNewJelGroup(cell(1, 0), Dir::Up);  // nothing to take
    EXPECT_EQ(OccupiedCells(), 2);
    EXPECT_EQ(cell(2, 2).cellType, CellType::HasJelly);
    EXPECT_EQ(Lights(), 0);
}

TEST_F(TravelTest, EveryTravelSideAndRotationFiresItsStopTrigger) {
    prefs().SetString("0,0", "0,0,1,False-0,1,1,False-0,2,1,False-0,3,1,False");
    StartGame();
    // Rows are the travel side, columns the piece's rotationIndex. The name depends on their sum
    // modulo 4: 0 left, 1 down, 2 right, 3 up. Side right (1) with rotation 2 gives 3, "up_stop".
    const char* expected[4][4] = {
        {"left_stop", "down_stop", "right_stop", "up_stop"},  // up
        {"down_stop", "right_stop", "up_stop", "left_stop"},  // right
        {"right_stop", "up_stop", "left_stop", "down_stop"},  // down
        {"up_stop", "left_stop", "down_stop", "right_stop"},  // left
    };
    for (Jel* jel : pieces(0, 0))
        for (int side = 0; side < 4; ++side) {
            jel->AnimateMove(static_cast<D>(side), true);
            // Triggers pile up over the loop, so only the last one belongs to this call.
            EXPECT_EQ(jel->animator->triggers.back().name, expected[side][jel->rotationIndex])
                << "side " << side << " rotation " << jel->rotationIndex;
            EXPECT_EQ(jel->animator->GetFloat("speed"), level()._gameConfig.moveAnimationSpeed);
        }
    Jel* first = pieces(0, 0)[0];
    // With the flag false the trigger is a plain side name, without the "_stop" ending.
    first->AnimateMove(D::up, false);
    EXPECT_EQ(first->animator->triggers.back().name, "right");
}
