// Group generation: the block-type draw, what each block type builds and the color draw (the
// rules', on plain pieces), and how a group's pieces appear on the screen.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "GameFixture.h"
#include "game/ColorCount.h"
#include "game/rules/Rules.h"
#include "platform/App.h"

using namespace quartet;

TEST(JelGroupDrawTest, TheDrawPicksTheFirstEntryWhoseRunningSumReachesIt) {
    struct Case {
        std::vector<int> percents;
        int a;
        int expected;
    };
    const Case cases[] = {
        {{0, 100}, 0, 0},  // the first type even at 0 %
        {{0, 100}, 1, 1},   {{85, 15}, 85, 0},     {{85, 15}, 86, 1},
        {{85, 15}, 100, 1}, {{50, 30, 20}, 80, 1}, {{50, 30, 20}, 81, 2},
        {{50}, 50, 0},      {{50}, 51, -1},        {{}, 0, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(rules::ChooseShapeIndex(c.percents, c.a), c.expected) << c.a;

    // Over the 101 equally likely draws the first entry wins p0 + 1 of them, the others p_i.
    const std::vector<int> percents{30, 45, 25};
    int wins[3] = {0, 0, 0};
    for (int a = 0; a <= 100; ++a) ++wins[rules::ChooseShapeIndex(percents, a)];
    EXPECT_EQ(wins[0], 31);
    EXPECT_EQ(wins[1], 45);
    EXPECT_EQ(wins[2], 25);
}

namespace {

std::vector<int> Colors(const rules::Pieces& g) {
    std::vector<int> out;
    for (const rules::Piece& p : g) out.push_back(p.color);
    return out;
}
std::vector<int> Rotations(const rules::Pieces& g) {
    std::vector<int> out;
    for (const rules::Piece& p : g) out.push_back(p.rotation);
    return out;
}

}  // namespace

TEST(NewGroupTest, EveryBlockTypeBuildsItsShapeInDistinctColors) {
    engine::Random random(1);
    const std::vector<int> inOrder{0, 1, 2, 3};
    for (int type = 1; type <= 4; ++type) {
        const Difficulty difficulty{kColorCount, {type}, {100}};
        std::set<std::string> outcomes;
        for (int draw = 0; draw < 150; ++draw) {
            const rules::Pieces g = rules::NewGroupPieces(difficulty, random);
            ASSERT_EQ(g.size(), 4u);
            for (const rules::Piece& p : g) {
                EXPECT_EQ(p.size, 0);
                EXPECT_FALSE(p.reverse);
                EXPECT_GE(p.color, 1);
                EXPECT_LE(p.color, kColorCount);
            }
            std::vector<int> c = Colors(g);
            std::vector<int> r = Rotations(g);
            switch (type) {
                case 1:
                    EXPECT_EQ(r, inOrder);
                    EXPECT_EQ(std::set<int>(c.begin(), c.end()).size(), 1u);
                    outcomes.insert("one color");
                    break;
                case 2:
                    EXPECT_EQ(r, inOrder);
                    if (c[0] == c[1] && c[2] == c[3] && c[0] != c[2]) {
                        outcomes.insert("coin 0: right and left halves");
                    } else {
                        // Coin 1: lower half {1, 2} in c, upper half {3, 0} in d, d drawn freely.
                        ASSERT_TRUE(c[1] == c[2] && c[0] == c[3]) << c[0] << c[1] << c[2] << c[3];
                        outcomes.insert(c[0] == c[1] ? "coin 1: one color"
                                                     : "coin 1: lower and upper halves");
                    }
                    break;
                case 3: {
                    for (int k = 1; k < 4; ++k) EXPECT_EQ(r[k], (r[0] + k) % 4);
                    EXPECT_EQ(c[0], c[1]);
                    EXPECT_EQ(std::set<int>({c[0], c[2], c[3]}).size(), 3u);
                    outcomes.insert("half at " + std::to_string(r[0]));
                    break;
                }
                case 4:
                    EXPECT_EQ(r, inOrder);
                    EXPECT_EQ(std::set<int>(c.begin(), c.end()).size(), 4u);
                    outcomes.insert("four colors");
                    break;
            }
        }
        const std::map<int, std::size_t> expectedOutcomes{{1, 1}, {2, 3}, {3, 4}, {4, 1}};
        EXPECT_EQ(outcomes.size(), expectedOutcomes.at(type)) << "block type " << type;
    }
}

TEST(NewGroupTest, AnUnknownBlockTypeOrAShortPercentListBuildsNothing) {
    engine::Random random(1);
    EXPECT_TRUE(rules::NewGroupPieces({4, {7}, {100}}, random).empty());
    int empty = 0;
    // More percentages than types.
    for (int i = 0; i < 30; ++i) empty += rules::NewGroupPieces({4, {1}, {0, 100}}, random).empty();
    EXPECT_GT(empty, 0);
}

TEST(NewGroupTest, AColorDrawSkipsTheGroupsColorsAndFallsBackToTheFirstColorInPlay) {
    engine::Random random(1);
    const std::vector<int> three{1, 2, 3};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(rules::DrawColor(three, 4, random), 4);
    // Every color in play is taken: the first color in play, not a read past the list.
    const std::vector<int> all{1, 2, 3, 4};
    EXPECT_EQ(rules::DrawColor(all, 4, random), 1);

    // A stored -1 draws the same way, excluding only the pieces made before it.
    const std::vector<std::vector<CellRecord>> stored = {
        {{0, 0, 1, false}, {0, 1, 2, false}, {0, 2, 3, false}, {0, 3, -1, false}, {0, 0, -1, false}}};
    rules::LevelRules level{2, {{0, 0, {4, {1}, {100}}}}};
    rules::BoardModel board;
    rules::StartBoard(board, level, stored, 0, random);
    EXPECT_EQ(Colors(board.cells[0]->pieces), (std::vector<int>{1, 2, 3, 4, 1}));
}

TEST(NewGroupTest, WithOneColorAndSingleColorBlocksEveryGroupIsColorOne) {
    engine::Random random(1);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Colors(rules::NewGroupPieces({1, {1}, {100}}, random)), (std::vector<int>{1, 1, 1, 1}));
}

class JelGroupTest : public GameTest {
protected:
    void SetUp() override {
        SkipTutorial();
        WriteLevel(1, SimpleLevel());
        prefs().SetString("0,0", "0,0,1,False");  // so that nothing spawns by itself
        StartGame();
    }
    // A group in cell (1, 1) that is not on the board's books: enough to look at what it builds.
    JelGroup& NewGroup() {
        engine::GameObject* o = app().templates().Instantiate("JelGroup", &cell(1, 1).gameObject());
        JelGroup& group = *o->GetComponent<JelGroup>();
        group.config = cell(1, 1).config;  // as its cell hands it on
        return group;
    }
};

TEST_F(JelGroupTest, OnlyAnimatedPiecesPopIn) {
    JelGroup& g = NewGroup();
    Jel* placed = g.CreateJell(JelSize::mini, 0, 1, false, false);
    Jel* popping = g.CreateJell(JelSize::mini, 1, 2, false, true);
    runner->Step(1);
    EXPECT_EQ(placed->gameObject().localPosition, (engine::Vec3{0, 0, 0}));
    // The popping piece starts 0.5 off its place in depth, while the placed one is at rest from
    // the first frame.
    EXPECT_NEAR(popping->gameObject().localPosition.z, 0.5f, 1e-4f);
    runner->StepSeconds(0.45f);
    float midway = popping->gameObject().localPosition.z;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 0.5f);
    // About 0.75 seconds after creation the piece has settled.
    runner->StepSeconds(0.3f);
    EXPECT_NEAR(popping->gameObject().localPosition.z, 0.0f, 1e-6f);
}
