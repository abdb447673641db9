// Faults the soak (tests/SoakTest.cpp) found, kept as small cases so the fix stays fixed.
#include <gtest/gtest.h>

#include "BoardPlayer.h"
#include "GameFixture.h"
#include "state/StoredKeys.h"

using namespace quartet;

namespace {

class SoakFindingsTest : public GameTest {};

// A quit in the 0.2 s of a blast stored the thrown pieces together with the pieces growing into
// their quarters: the next start rebuilt groups of five or six pieces, two to a quarter, which the
// growth rules are not made for, and the blast had already been scored. Now nothing of a turn is
// stored before it is over.
TEST_F(SoakFindingsTest, AQuitDuringABlastStoresTheBoardOfBeforeTheTurn) {
    SkipTutorial();
    WriteLevel(1, SimpleLevel());
    // Color 1 meets across the border of (0,0) and (1,0): the half of (0,0) and all of (1,0) blast.
    prefs().SetString("0,0", "0,0,1,False-0,1,1,False-0,2,2,False-0,3,2,False");
    prefs().SetString("1,0", "0,0,1,False-0,1,1,False-0,2,1,False-0,3,1,False");
    prefs().SetString("3,3", "0,0,3,False-0,1,3,False-0,2,3,False-0,3,3,False");
    StartGame();
    ASSERT_TRUE(runner->StepUntil([&] { return cell(0, 0).jelGroup->animatingActive; }, 2));
    ASSERT_EQ(pieces(0, 0).size(), 6u);  // two thrown, two grown in

    runner->Quit();
    EXPECT_EQ(prefs().GetString("0,0"), "0,0,1,False-0,1,1,False-0,2,2,False-0,3,2,False");
    EXPECT_EQ(prefs().GetString("1,0"), "0,0,1,False-0,1,1,False-0,2,1,False-0,3,1,False");
    EXPECT_EQ(prefs().GetInt(keys::kScore), 0) << "the blast is scored with the board it leaves";

    // Started again from that store, the board is one that play makes.
    engine::PrefStore& stored = prefs();
    std::map<std::string, std::string> cells;
    for (const auto& [key, value] : stored.All())
        if (const auto* text = std::get_if<std::string>(&value)) cells[key] = *text;
    MakeRunner();
    SkipTutorial();
    for (const auto& [key, value] : cells) prefs().SetString(key, value);
    BoardPlayer player(*runner);
    ASSERT_TRUE(player.StartGame());
    runner->StepSeconds(1);
    EXPECT_EQ(OccupiedCells(), 2);
    BoardInvariantWatch watch;
    watch.Begin(board(), 0, true);
    EXPECT_TRUE(watch.Check(board(), 0).empty());
    EXPECT_TRUE(player.problems().empty());
}

}  // namespace
