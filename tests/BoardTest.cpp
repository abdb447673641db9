// Board set-up: cells in board order and on screen, the difficulty, the tutorial's prepared cells,
// the first spawn, and the stored board read back and written again.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "SaidLines.h"
#include "SceneShows.h"
#include "game/RulesOfLevel.h"
#include "platform/ReferenceFrame.h"
#include "platform/Rendering.h"
#include "state/CurrentGame.h"
#include "state/StoredKeys.h"

using namespace quartet;
using D = DirectionEnum;

namespace {

// The thresholds 0 and 100 put scores up to 99 on the first entry and scores from 100 on the
// second. No field is equal in both, so a mix of the two would show.
const std::string kTwoEntries =
    R"({"boardSize": 4, "difficultyLevels": [
        {"scoreThreshold": 0, "colorCount": 3, "shapeTypes": [1, 2], "shapePercents": [80, 20]},
        {"scoreThreshold": 100, "colorCount": 5, "shapeTypes": [1, 3], "shapePercents": [50, 50]}]})";

// Each record reads size, quarter, color and direction flag, so this is four minis of color 1, one
// in each quarter.
const std::string kColor1Block = "0,0,1,False-0,1,1,False-0,2,1,False-0,3,1,False";
const std::string kColor2Block = "0,0,2,False-0,1,2,False-0,2,2,False-0,3,2,False";

}  // namespace

// Adds nothing to the fixture. Each test writes its own level and store before StartGame, because
// the board reads them only as it is built.
class BoardTest : public GameTest {};

TEST_F(BoardTest, CellsComeInBoardOrderAndSitColumnFromTheLeftRowFromTheBottom) {
    SkipTutorial();
    WriteLevel(1, SimpleLevel("3"));
    StartGame();
    ASSERT_EQ(board().cells.size(), 9u);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // Cells run along a row first, so cell (2,1) of this board has index 1 * 3 + 2 = 5.
            Cell* c = board().cells[static_cast<std::size_t>(y * 3 + x)];
            EXPECT_EQ(c->gridPos, (GridPos{x, y}));
            engine::Vec3 p = c->gameObject().position();
            // Subtracting 1, the middle index of three, centers the board on the origin: the
            // columns sit at -1.1, 0 and 1.1, and the rows likewise.
            EXPECT_NEAR(p.x, (x - 1) * 1.1f, 1e-5f);
            EXPECT_NEAR(p.y, (y - 1) * 1.1f, 1e-5f);
        }
    // The camera frames the tray at 88 % of the view's width.
    auto* tray = board().boardGrid->GetComponent<engine::MeshRenderer>();
    EXPECT_NEAR(tray->size.x, 3 + 0.2f + 0.4f, 1e-5f);
    engine::GameObject* cam = app().scene().Find("Main Camera");
    float z = -cam->localPosition.z;
    // 30 degrees is half the vertical view angle, so 2 * z * tan(30) is the height seen at the
    // tray's distance and the aspect turns it into a width. A tray 3.6 wide at 88 % needs about
    // 4.09 visible.
    float visibleWidth = 2 * z * engine::kReferenceAspect * std::tan(30 * engine::kDegToRad);
    EXPECT_NEAR(tray->size.x / visibleWidth, 0.88f, 1e-4f);
}

TEST_F(BoardTest, TheDifficultyFollowsTheStoredScore) {
    SkipTutorial();
    WriteLevel(1, kTwoEntries);
    // 150 is past the second threshold, so the board has to start on the second entry and not work
    // its way up from the first.
    prefs().SetInt(keys::kScore, 150);
    StartGame();
    EXPECT_EQ(board().difficulty(), (Difficulty{5, {1, 3}, {50, 50}}));
    // The rules follow the score down again.
    rules::BoardModel model = board().Model();
    // 99 is the highest score below the second threshold, so this also pins the boundary: the
    // first entry holds right up to 100.
    model.score = 99;
    rules::UpdateDifficulty(model, *rules::RulesOfLevel(nlohmann::json::parse(kTwoEntries)));
    EXPECT_EQ(model.difficulty, (Difficulty{3, {1, 2}, {80, 20}}));
}

TEST_F(BoardTest, AnEmptyStoredBoardGetsExactlyOneGroupAndAStoredOneNone) {
    SkipTutorial();
    WriteLevel(1, SimpleLevel());
    StartGame();
    EXPECT_EQ(OccupiedCells(), 1);

    // The second half needs a new runner with a store of its own, and so the tutorial has to be
    // skipped again.
    MakeRunner(2);
    SkipTutorial();
    prefs().SetString("2,3", kColor1Block);
    StartGame();
    // The one occupied cell is the stored one, as the next check shows, so nothing was spawned
    // beside it.
    EXPECT_EQ(OccupiedCells(), 1);
    EXPECT_EQ(cell(2, 3).cellType, CellType::HasJelly);
}

TEST_F(BoardTest, WhileTheTutorialIsNotDoneItsCellsAreWrittenOverWhateverWasStored) {
    WriteLevel(1, SimpleLevel());
    prefs().SetInt(keys::kFtueDone, 2);  // only 1 counts as done
    prefs().SetString("3,2", "0,0,5,False");
    // Cell (2,2) is not among the tutorial's cells, so its single piece has to survive, while the
    // value stored at (3,2) is replaced.
    prefs().SetString("2,2", "0,0,6,False");
    StartGame();
    EXPECT_EQ(prefs().GetString("3,2"), kColor1Block);
    EXPECT_EQ(prefs().GetString("1,2"), kColor1Block);
    EXPECT_EQ(prefs().GetString("0,0"), kColor2Block);
    EXPECT_EQ(prefs().GetString("0,3"), kColor2Block);
    EXPECT_EQ(prefs().GetString("2,2"), "0,0,6,False");  // other keys are left alone
    // The four tutorial cells and the stored (2,2) make five, so no random group was added.
    EXPECT_EQ(OccupiedCells(), 5);
    for (auto [x, y, color] : {std::tuple{3, 2, 1}, {1, 2, 1}, {0, 0, 2}, {0, 3, 2}}) {
        std::vector<Jel*> jels = pieces(x, y);
        ASSERT_EQ(jels.size(), 4u);
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(jels[static_cast<std::size_t>(r)]->rotationIndex, r);
            EXPECT_EQ(jels[static_cast<std::size_t>(r)]->colorIndex, color);
        }
    }
}

TEST_F(BoardTest, AStoredGroupComesBackPieceByPieceAndIsWrittenBackExactly) {
    SkipTutorial();
    WriteLevel(1, SimpleLevel());
    // The records are out of quarter order, mix a stick with minis and use color 4 twice, so
    // sorting, normalizing or merging them on the way through would change the text.
    const std::string stored = "0,0,7,False-1,1,4,False-0,3,2,False-0,2,4,False";
    prefs().SetString("1,2", stored);
    // The lower-case flag is accepted on reading but written back as "True", so this value does
    // not return letter for letter.
    prefs().SetString("3,3", "2,1,5,true");
    StartGame();

    std::vector<Jel*> jels = pieces(1, 2);
    ASSERT_EQ(jels.size(), 4u);
    struct Expected {
        JelSize size;
        int rotation;
        int color;
        std::vector<D> sides;
    };
    // The sides show the layout: quarter 0 is top right, and the numbers go clockwise through
    // bottom right, bottom left and top left. The stick touches a third side, left, beyond the two
    // a mini would have in its quarter.
    const Expected expected[] = {
        {JelSize::mini, 0, 7, {D::right, D::up}},
        {JelSize::stick, 1, 4, {D::down, D::right, D::left}},
        {JelSize::mini, 3, 2, {D::up, D::left}},
        {JelSize::mini, 2, 4, {D::left, D::down}},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(jels[i]->size, expected[i].size) << i;
        EXPECT_EQ(jels[i]->rotationIndex, expected[i].rotation) << i;
        EXPECT_EQ(jels[i]->colorIndex, expected[i].color) << i;
        EXPECT_FALSE(jels[i]->reverseStick) << i;
        EXPECT_EQ(jels[i]->directions, expected[i].sides) << i;
        EXPECT_EQ(jels[i]->matchId, 0);
    }
    EXPECT_EQ(cell(1, 2).jelGroup->owner, &cell(1, 2));
    EXPECT_FALSE(cell(1, 2).jelGroup->animatingActive);

    // Stored again once the start's turn is over: every cell of the board, as the rules hold it.
    EXPECT_EQ(prefs().GetString("1,2"), stored);
    EXPECT_EQ(prefs().GetString("3,3"), "2,1,5,True");
    // The default "absent" tells a missing key from an empty value, which a plain read could not.
    EXPECT_EQ(prefs().GetString("2,0", "absent"), "");  // every cell writes its key

    // The store holds the last turn already: neither a loss of focus nor a quit writes the board.
    prefs().SetString("1,2", "changed");
    runner->LoseAndRegainFocus();
    runner->Quit();
    EXPECT_EQ(prefs().GetString("1,2"), "changed");
}

TEST_F(BoardTest, StoredRecordsThatBreakTheGrammarAreSkippedWithOneLineEach) {
    SkipTutorial();
    WriteLevel(1, SimpleLevel());
    prefs().SetString("0,0", "0,0,1,False-0,5,1,False-0,2,1,False");  // one bad record of three
    prefs().SetString("1,0", "0,0,1");                                // too few fields
    prefs().SetString("2,0", "0,x,1,False");                          // not a number
    prefs().SetString("3,0", "3,0,1,False");                          // size outside 0 to 2
    prefs().SetString("0,1", "0,0,12,False");                         // color outside 1 to 9
    prefs().SetString("1,1", "-");                                    // two empty records
    prefs().SetString("2,1", "0,0,1,Maybe");
    // Has to exist before StartGame, since the messages appear while the stored cells are read.
    SaidLines said;
    StartGame();
    std::string err = said.Text();

    std::vector<Jel*> kept = pieces(0, 0);
    // Only the bad record is dropped and the others keep their own quarters, so the second piece
    // left is at quarter 2 and not moved up to 1.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0]->rotationIndex, 0);
    EXPECT_EQ(kept[1]->rotationIndex, 2);
    for (auto [x, y] : {std::pair{1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}}) {
        EXPECT_EQ(cell(x, y).cellType, CellType::Empty) << x << "," << y;
        // A cell whose records were all skipped must have no group object left under it, besides
        // being marked Empty.
        EXPECT_EQ(cell(x, y).gameObject().ChildCount(), 0) << x << "," << y;
    }
    int lines = 0;
    for (char ch : err) lines += ch == '\n';
    // Six of the seven cells have one bad record each and "-" splits into two empty ones, which
    // makes eight lines.
    EXPECT_EQ(lines, 8) << err;
    EXPECT_NE(err.find("stored cell \"0,0\": record 2 \"0,5,1,False\" skipped: rotation 5 is not 0 to 3"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("stored cell \"1,1\": record 1 \"\" skipped"), std::string::npos) << err;
    // One cell held a group, so nothing spawned on top.
    EXPECT_EQ(OccupiedCells(), 1);
}

TEST_F(BoardTest, AStoreFromALargerBoardKeepsTheBlocksThatFitAndTheOthersUntilAMove) {
    // A level whose board shrank since the game was stored (an update's retuned level).
    SkipTutorial();
    WriteLevel(1, SimpleLevel("3"));
    prefs().SetString("1,1", kColor1Block);
    // A 3x3 board has columns and rows 0 to 2, so (3,0) is outside by its column and (0,4) by its
    // row.
    prefs().SetString("3,0", kColor2Block);
    prefs().SetString("0,4", kColor2Block);
    prefs().SetString("4,4", "");  // an emptied cell of the larger board: nothing to say
    SaidLines said;
    StartGame();

    EXPECT_EQ(cell(1, 1).cellType, CellType::HasJelly);
    EXPECT_EQ(OccupiedCells(), 1) << "the block that fits plays on, nothing spawns beside it";
    // Both cells share one line and are listed in key order, not in the order they were stored.
    // The empty (4,4) is not mentioned.
    EXPECT_EQ(said.Text(),
              "quartet: stored cells \"0,4\" \"3,0\" lie outside this level's 3x3 board: their blocks are "
              "kept until a move is played on it\n");
    EXPECT_EQ(prefs().GetString("3,0"), kColor2Block) << "no move yet: the larger board's blocks wait";

    // A drag to the right plays one move, and the wait lets the turn finish and be stored. That
    // save removes the outside keys, the empty one included.
    runner->Drag({540, 960}, {300, 0});
    runner->StepSeconds(1.5f);
    for (const char* key : {"3,0", "0,4", "4,4"}) EXPECT_FALSE(prefs().HasKey(key)) << key;
    SaidLines again;
    StartGame();
    EXPECT_EQ(again.Text(), "") << "said once: after a move the next start finds nothing outside";
}

TEST_F(BoardTest, ASpawnFillsAnEmptyCellAndAFullBoardGetsNone) {
    SkipTutorial();
    WriteLevel(1, SimpleLevel("2"));
    StartGame();
    rules::BoardModel model = board().Model();
    // The start has already spawned one group, so three more fill the 2x2 board. The rules place
    // each group in the model first and the board then shows that same result, which keeps the two
    // in step.
    for (int i = 0; i < 3; ++i) {
        std::optional<rules::Spawned> spawn = rules::SpawnRandomGroup(model, app().random());
        ASSERT_TRUE(spawn);
        board().CreateRandomJelGroup(*spawn);
    }
    EXPECT_EQ(OccupiedCells(), 4);
    for (Cell* c : board().cells) {
        ASSERT_NE(c->jelGroup, nullptr);
        EXPECT_EQ(c->jelGroup->owner, c);
        EXPECT_EQ(c->jelGroup->jelList.size(), 4u);
    }
    EXPECT_EQ(SceneDifference(board(), model), "");
    // With no empty cell left the rules return no spawn, so a caller has to test the result before
    // using it, as the loop above does.
    EXPECT_FALSE(rules::SpawnRandomGroup(model, app().random()));
}
