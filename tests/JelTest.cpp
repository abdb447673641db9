// Piece geometry: the sides each size, flag and rotation touch, where a rotated quarter is drawn,
// and how a piece takes its color.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "GameFixture.h"
#include "game/ColorCount.h"
#include "game/GameConfig.h"
#include "game/Jel.h"
#include "platform/Rendering.h"

using namespace quartet;
using D = DirectionEnum;

// Pieces here stand alone in a scene, with no board or running game, so what they answer comes
// from their own fields and from the calls the test makes.
class JelTest : public EngineTest {
protected:
    // The scene owns the piece and the reference is only borrowed. Creation is flushed before the
    // return, so a test never works on an object that is still queued.
    Jel& NewJel() {
        Jel& jel = scene.CreateObject("Jel").AddComponent<Jel>();
        scene.FlushCreation();
        return jel;
    }
};

// Each rotation turns every side a quarter clockwise: right becomes down, down becomes left, left
// becomes up, up becomes right. The flag changes only the stick, whose third side at rotation 0 is
// left instead of down.
TEST_F(JelTest, EverySizeFlagAndRotationTouchesTheSidesOfItsArea) {
    struct Case {
        JelSize size;
        bool reverse;
        // The index is the rotation. The lists are compared as vectors, so the order of the sides
        // counts as well as which ones are there.
        std::vector<D> byRotation[4];
    };
    const Case cases[] = {
        {JelSize::mini,
         false,
         {{D::right, D::up}, {D::down, D::right}, {D::left, D::down}, {D::up, D::left}}},
        {JelSize::mini, true, {{D::right, D::up}, {D::down, D::right}, {D::left, D::down}, {D::up, D::left}}},
        {JelSize::stick,
         false,
         {{D::right, D::up, D::down},
          {D::down, D::right, D::left},
          {D::left, D::down, D::up},
          {D::up, D::left, D::right}}},
        {JelSize::stick,
         true,
         {{D::right, D::up, D::left},
          {D::down, D::right, D::up},
          {D::left, D::down, D::right},
          {D::up, D::left, D::down}}},
        {JelSize::full,
         false,
         {{D::right, D::up, D::down, D::left},
          {D::down, D::right, D::left, D::up},
          {D::left, D::down, D::up, D::right},
          {D::up, D::left, D::right, D::down}}},
        {JelSize::full,
         true,
         {{D::right, D::up, D::down, D::left},
          {D::down, D::right, D::left, D::up},
          {D::left, D::down, D::up, D::right},
          {D::up, D::left, D::right, D::down}}},
    };
    for (const Case& c : cases)
        for (int r = 0; r < 4; ++r) {
            // A new piece for each case keeps the sides of an earlier Init from passing for the
            // result of this one.
            Jel& jel = NewJel();
            jel.Init(nullptr, c.size, 1, r, c.reverse);
            EXPECT_EQ(jel.directions, c.byRotation[r])
                << "size " << static_cast<int>(c.size) << " reverse " << c.reverse << " rotation " << r;
            // The flag is stored for mini and full too, although their sides do not depend on it.
            EXPECT_EQ(jel.reverseStick, c.reverse);
        }
}

TEST_F(JelTest, AFreshPieceAndAnUnknownSizeKeepTheirSides) {
    // Without Init a piece already has a color and the sides of a mini at rotation 0.
    Jel& fresh = NewJel();
    EXPECT_EQ(fresh.colorIndex, 1);
    EXPECT_EQ(fresh.directions, (std::vector<D>{D::right, D::up}));

    Jel& odd = NewJel();
    // One side that differs from the default pair, so that both clearing the list and resetting it
    // to the default would show.
    odd.directions = {D::left};
    odd.size = static_cast<JelSize>(5);
    odd.SetSize(true);
    EXPECT_EQ(odd.directions, std::vector<D>{D::left});
}

// Here the game builds the pieces itself, from a level file and the saved text of a cell.
class JelSceneTest : public GameTest {};

TEST_F(JelSceneTest, AMiniIsDrawnInTheQuarterItsRotationNames) {
    SkipTutorial();
    WriteLevel(1, SimpleLevel());
    // Four entries joined by "-", alike but for the second number, which runs from 0 to 3 and
    // gives each piece its rotation. The third number is the color. The text has to be stored
    // before StartGame, which builds the cell from it.
    prefs().SetString("2,1", "0,0,3,False-0,1,3,False-0,2,3,False-0,3,3,False");
    StartGame();
    runner->Step(1);

    const engine::Vec3 centre = cell(2, 1).gameObject().position();
    // Quarter r: 0 upper right, 1 lower right, 2 lower left, 3 upper left.
    const float signX[4] = {1, 1, -1, -1};
    const float signY[4] = {1, -1, -1, 1};
    std::vector<Jel*> jels = pieces(2, 1);
    // The loop below would pass with pieces missing, so the count is settled first.
    ASSERT_EQ(jels.size(), 4u);
    for (Jel* jel : jels) {
        int r = jel->rotationIndex;
        engine::GameObject* shape = jel->gameObject().FindChild("Shape");
        ASSERT_NE(shape, nullptr);
        ASSERT_EQ(jel->mesh, shape->GetComponent<engine::MeshRenderer>());
        // The look finds the piece and its group through these links, not through the tree.
        EXPECT_EQ(jel->mesh->piece, &jel->gameObject());
        EXPECT_EQ(jel->mesh->group, &cell(2, 1).jelGroup->gameObject());
        // The middle of the unturned upper-right quarter, carried into the world and taken
        // relative to the cell. For rotation 1 the point (0.25, 0.25) must land at (0.25, -0.25),
        // the lower right.
        engine::Vec3 drawn = shape->WorldMatrix().TransformPoint({0.25f, 0.25f, 0}) - centre;
        EXPECT_NEAR(drawn.x, 0.25f * signX[r], 1e-4f) << "rotation " << r;
        EXPECT_NEAR(drawn.y, 0.25f * signY[r], 1e-4f) << "rotation " << r;
        EXPECT_NEAR(drawn.z, 0.0f, 1e-4f) << "rotation " << r;
        // The color index picks the entry of the same number.
        EXPECT_EQ(jel->mesh->material().color, level()._gameConfig.colors[3]);
        EXPECT_TRUE(jel->rb->isKinematic);
        EXPECT_FALSE(jel->cl->enabled);
    }
}

TEST_F(JelSceneTest, TheLastColorPaintsTheLastEntry) {
    SkipTutorial();
    WriteLevel(1, SimpleLevel());
    // The highest color number there is, where a lookup shifted by one would miss the entry or
    // take its neighbour.
    prefs().SetString("0,0", "0,0," + std::to_string(kColorCount) + ",False");
    StartGame();
    // One entry more than there are colors, because colors count from 1 and index the list
    // directly. The lookup below relies on it.
    ASSERT_EQ(level()._gameConfig.colors.size(), static_cast<std::size_t>(kColorCount) + 1);
    EXPECT_EQ(pieces(0, 0).at(0)->mesh->material().color, level()._gameConfig.colors[kColorCount]);
}
