// Blasts: how the surviving pieces grow into the freed quarters for every shape, the timeline of
// a blast, and the lead group's feedback (particles, floating "+N", combo banner).
#include <gtest/gtest.h>

#include <algorithm>

#include "GameFixture.h"
#include "game/FloatingText.h"
#include "game/GameConfig.h"
#include "game/StoredBoard.h"
#include "platform/Physics.h"
#include "platform/Rendering.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/WorldProjection.h"

using namespace quartet;

namespace {

constexpr int kBlastId = 99;

// The stored value of one mini per quarter; colors[k] is the color of quarter (q + k) mod 4,
// records written in ascending or descending quarter order.
std::string Shape(const int colors[4], int q, bool descending) {
    std::string out;
    for (int i = 0; i < 4; ++i) {
        int k = descending ? 3 - i : i;
        if (!out.empty()) out += "-";
        out += "0," + engine::FormatInt((q + k) % 4) + "," + engine::FormatInt(colors[k]) + ",False";
    }
    return out;
}

std::string Block(int color) {
    const int colors[4] = {color, color, color, color};
    return Shape(colors, 0, false);
}

}  // namespace

class BlastTest : public GameTest {
protected:
    void SetUp() override { StartQuietBoard(); }
    // Labels the pieces of `color` in cell (x, y) as one match and plays the rules' blast of it.
    JelGroup& BlastColor(int x, int y, int color) {
        JelGroup& g = *cell(x, y).jelGroup;
        Label(x, y, color, kBlastId);
        PlayBlast(kBlastId);
        return g;
    }
    // Color per quarter of the cell's group at rest; 0 for a quarter without a piece, -1 for two.
    std::vector<int> Quarters(int x, int y) {
        std::vector<int> out(4, 0);
        for (Jel* j : pieces(x, y))
            out[static_cast<std::size_t>(j->rotationIndex)] =
                out[static_cast<std::size_t>(j->rotationIndex)] ? -1 : j->colorIndex;
        return out;
    }
};

TEST_F(BlastTest, EveryShapeGrowsIntoTheFreedQuartersWhateverItsListOrder) {
    struct Row {
        const char* shape;
        int before[4];  // by quarter offset from q; X = 1 blasts
        int after[4];   // all 0: the cell is empty
    };
    const Row rows[] = {
        {"X in all four", {1, 1, 1, 1}, {0, 0, 0, 0}},
        {"X half, Y half", {1, 1, 2, 2}, {2, 2, 2, 2}},
        {"X half, Y and Z quarters", {1, 1, 2, 3}, {3, 2, 2, 3}},
        {"Y half, X at q+2, Z at q+3", {2, 2, 1, 3}, {2, 2, 3, 3}},
        {"Y half, Z at q+2, X at q+3", {2, 2, 3, 1}, {2, 2, 3, 3}},
        {"four single colors, X at q", {1, 2, 3, 4}, {4, 2, 3, 4}},
    };
    for (const Row& row : rows)
        for (int q = 0; q < 4; ++q)
            for (bool descending : {false, true}) {
                SCOPED_TRACE(std::string(row.shape) + ", q = " + std::to_string(q) +
                             (descending ? ", list descending" : ", list ascending"));
                Place(1, 1, Shape(row.before, q, descending));
                JelGroup& g = BlastColor(1, 1, 1);
                EXPECT_TRUE(g.animatingActive);
                runner->StepSeconds(0.25f);
                EXPECT_FALSE(g.animatingActive);
                bool empties = row.after[0] == 0;
                if (empties) {
                    EXPECT_EQ(cell(1, 1).cellType, CellType::Empty);
                    EXPECT_EQ(cell(1, 1).jelGroup, nullptr);
                    EXPECT_EQ(g.owner, nullptr);
                    continue;
                }
                std::vector<int> expected(4);
                for (int k = 0; k < 4; ++k) expected[static_cast<std::size_t>((q + k) % 4)] = row.after[k];
                EXPECT_EQ(Quarters(1, 1), expected);
                EXPECT_EQ(pieces(1, 1).size(), 4u);
                for (Jel* j : pieces(1, 1)) EXPECT_EQ(j->size, JelSize::mini);
            }
}

TEST_F(BlastTest, AGrowingPieceRecordsItsDirectionAndTheAddedOnePopsIn) {
    // Two halves: Y at q+3 grows clockwise into q, Y at q+2 anticlockwise into q+1.
    const int halves[4] = {1, 1, 2, 2};
    Place(1, 1, Shape(halves, 0, false));
    std::vector<Jel*> before = pieces(1, 1);
    BlastColor(1, 1, 1);
    EXPECT_FALSE(before[3]->reverseStick);  // quarter 3 grew clockwise
    EXPECT_TRUE(before[2]->reverseStick);   // quarter 2 grew anticlockwise
    std::vector<Jel*> all = pieces(1, 1);
    ASSERT_EQ(all.size(), 6u);  // the thrown pieces stay listed until 0.2 s
    for (std::size_t i = 4; i < 6; ++i) {
        EXPECT_EQ(all[i]->colorIndex, 2);
        EXPECT_EQ(all[i]->matchId, 0);
        EXPECT_FALSE(all[i]->reverseStick);
    }
    EXPECT_EQ(all[4]->rotationIndex, 0);
    EXPECT_EQ(all[5]->rotationIndex, 1);
    runner->Step(1);
    EXPECT_NEAR(all[4]->gameObject().localPosition.z, 0.5f, 1e-5f);
    runner->StepSeconds(0.7f);
    EXPECT_NEAR(all[4]->gameObject().localPosition.z, 0.0f, 1e-5f);
    // Stored as the game stores the rules' board, direction flags included, which the cell shows.
    const std::string grown = "0,2,2,True-0,3,2,False-0,0,2,False-0,1,2,False";
    EXPECT_EQ(StoredCellValues(laid)[static_cast<std::size_t>(laid.Index(1, 1))], grown);
    EXPECT_EQ(cell(1, 1).StoredValue(), grown);
}

TEST_F(BlastTest, ThrownPiecesFlyOffAndAreGoneAfterOnePointTwoSeconds) {
    const int halves[4] = {1, 1, 2, 2};
    Place(2, 1, Shape(halves, 0, false));
    std::vector<Jel*> thrown = {pieces(2, 1)[0], pieces(2, 1)[1]};
    std::vector<engine::Ref<Jel>> thrownRefs(thrown.begin(), thrown.end());
    BlastColor(2, 1, 1);
    const engine::Vec3 p = cell(2, 1).gameObject().position();
    for (Jel* j : thrown) {
        EXPECT_TRUE(j->cl->enabled);
        EXPECT_FALSE(j->rb->isKinematic);
        EXPECT_NEAR(j->rb->velocity.x, p.x, 1e-4f);
        EXPECT_NEAR(j->rb->velocity.y, p.y, 1e-4f);
        EXPECT_NEAR(j->rb->velocity.z, p.z - 2.5f, 1e-4f);
    }
    runner->StepSeconds(0.25f);
    const std::vector<Jel*> kept = pieces(2, 1);
    for (Jel* j : thrown) {
        EXPECT_EQ(std::count(kept.begin(), kept.end(), j), 0);
        EXPECT_TRUE(j->gameObject().activeSelf());
        EXPECT_LT(j->gameObject().position().z, p.z);  // toward the viewer
    }
    runner->StepSeconds(0.9f);
    for (const auto& j : thrownRefs) EXPECT_TRUE(j && j->gameObject().activeInHierarchy()) << "still flying";
    runner->StepSeconds(0.1f);
    // Gone, not kept switched off: a long game must not pile them up.
    for (const auto& j : thrownRefs) EXPECT_FALSE(j);
    EXPECT_EQ(Quarters(2, 1), (std::vector<int>{2, 2, 2, 2}));
}

TEST_F(BlastTest, OnlyTheLeadGroupShowsParticlesAndTheFloatingNumber) {
    // A at (0, 1) and B at (1, 1) meet in color 5: A's right half touches B's left half.
    const int a[4] = {5, 5, 2, 2};
    const int b[4] = {3, 3, 5, 5};
    Place(0, 1, Shape(a, 0, false));
    Place(1, 1, Shape(b, 0, false));
    ASSERT_TRUE(CheckAll());
    const int id = pieces(0, 1)[0]->matchId;
    board().currentCombo = 1;
    JelGroup& lead = *cell(0, 1).jelGroup;
    JelGroup& other = *cell(1, 1).jelGroup;
    const int haptics = runner->haptics().felt[1];
    PlayBlast(id);

    EXPECT_EQ(runner->haptics().felt[1] - haptics, 2);  // every blasting group
    const engine::Color match = level()._gameConfig.colors[5].WithAlpha(1);
    ASSERT_EQ(lead.boomParticles.size(), 2u);
    for (engine::ParticleSystem* ps : lead.boomParticles) {
        EXPECT_EQ(ps->playCount, 1);
        EXPECT_EQ(ps->startColor, match);
        if (ps->renderer) {
            EXPECT_EQ(ps->renderer->material().color, match);
        }
    }
    for (engine::ParticleSystem* ps : other.boomParticles) EXPECT_EQ(ps->playCount, 0);

    FloatingText& text = *lead.floatingText;
    EXPECT_TRUE(text.gameObject().activeSelf());
    EXPECT_EQ(text.gameObject().parent(), nullptr);
    EXPECT_EQ(text.floatingText->text, "+10");  // combo 1, two groups
    const engine::Vec3 mid = (cell(0, 1).gameObject().position() + cell(1, 1).gameObject().position()) / 2;
    const engine::Vec3 placed = text.gameObject().position();
    EXPECT_NEAR(placed.x, mid.x, 1e-5f);
    EXPECT_NEAR(placed.y, mid.y, 1e-5f);
    EXPECT_NEAR(placed.z, mid.z - 2, 1e-5f);
    EXPECT_FALSE(other.floatingText->gameObject().activeSelf());

    runner->StepSeconds(0.4f);
    EXPECT_FALSE(text.gameObject().activeSelf());
    EXPECT_NEAR(text.gameObject().position().y, placed.y + 0.25f, 1e-4f);
    EXPECT_EQ(Quarters(0, 1), (std::vector<int>{2, 2, 2, 2}));
    EXPECT_EQ(Quarters(1, 1), (std::vector<int>{3, 3, 3, 3}));
}

TEST_F(BlastTest, TheFloatingNumberStaysClearOfTheScoreDigits) {
    // A blast on the top row, with the score moved down to sit right over it.
    const int top = board().boardSize.second - 1;
    const int a[4] = {5, 5, 2, 2};
    const int b[4] = {3, 3, 5, 5};
    Place(0, top, Shape(a, 0, false));
    Place(1, top, Shape(b, 0, false));
    ASSERT_TRUE(CheckAll());
    const int id = pieces(0, top)[0]->matchId;

    const engine::Camera& camera = *board().mainCamera;
    const engine::sdl::WorldProjection view(camera.gameObject().WorldMatrix(), camera.fieldOfView,
                                            engine::sdl::Letterbox(engine::kReferenceFrame));
    auto topEdge = [&](const FloatingText& t) {  // reference pixels, y up
        engine::Vec2 window;
        const float half = t._rectFrame->sizeDelta.y / 2;
        EXPECT_TRUE(view.Project(t.gameObject().position() + engine::Vec3{0, half, 0}, window));
        return engine::kReferenceFrame.y - window.y;
    };
    const engine::Vec3 mid =
        (cell(0, top).gameObject().position() + cell(1, top).gameObject().position()) / 2;
    FloatingText& text = *cell(0, top).jelGroup->floatingText;
    text.gameObject().SetPosition(mid + engine::Vec3{0, 0, -2});
    const float unclampedTop = topEdge(text);
    auto& score = *level().scoreText->gameObject().GetComponent<engine::RectTransform>();
    score.anchoredPosition.y -= score.CanvasRect().y - (unclampedTop - 40);
    const engine::Rect digits = score.CanvasRect();
    ASSERT_LT(digits.y, unclampedTop);

    PlayBlast(id);
    runner->StepSeconds(0.1f);
    ASSERT_TRUE(text.gameObject().activeSelf());
    EXPECT_LE(topEdge(text), digits.y);
    EXPECT_NEAR(text.gameObject().position().x, mid.x, 1e-5f);
    runner->StepSeconds(0.3f);  // at the top of its rise
    EXPECT_LE(topEdge(text), digits.y + 0.5f);
    EXPECT_GT(topEdge(text), digits.y - 60);  // just under the digits, not sent far away
}

TEST_F(BlastTest, TheShownNumberAndTheComboBanner) {
    engine::GameObject& banners = *level().comboParticleParent;
    ASSERT_EQ(banners.ChildCount(), 10);
    EXPECT_EQ(banners.GetChild(2)->GetComponent<engine::Text>()->text, "COMBO \u00d73");
    struct Case {
        int combo;
        int groups;
        const char* shown;
        int banner;  // the one active child afterwards; -1 for none
    };
    const Case cases[] = {{1, 2, "+10", -1}, {1, 3, "+15", -1}, {1, 4, "+20", -1},  {2, 2, "+20", 1},
                          {3, 2, "+30", 2},  {3, 3, "+35", 2},  {11, 2, "+110", -1}};
    Place(2, 2, Block(4));
    JelGroup& g = *cell(2, 2).jelGroup;
    for (const Case& c : cases) {
        for (engine::GameObject* child : banners.children()) child->SetActive(false);
        banners.GetChild(0)->SetActive(c.combo == 1);  // a combo of 1 leaves the banners alone
        g.BlastParticle(g.jelList[0], c.groups, c.combo, &banners);
        EXPECT_EQ(g.floatingText->floatingText->text, c.shown) << c.combo << " x " << c.groups;
        for (int i = 1; i < banners.ChildCount(); ++i)
            EXPECT_EQ(banners.GetChild(i)->activeSelf(), i == c.banner)
                << "combo " << c.combo << " child " << i;
        EXPECT_EQ(banners.GetChild(0)->activeSelf(), c.combo == 1);
    }
    // A banner pops in and goes away by itself.
    g.BlastParticle(g.jelList[0], 2, 2, &banners);
    runner->Step(2);
    EXPECT_TRUE(banners.GetChild(1)->activeSelf());
    runner->StepSeconds(1.2f);
    EXPECT_FALSE(banners.GetChild(1)->activeSelf());
    EXPECT_EQ(banners.GetChild(1)->localScale, engine::Vec3::One());
}

TEST_F(BlastTest, AWholeGroupLeavesItsCellButItsTextStaysToTheEnd) {
    Place(0, 0, Block(6));
    Place(1, 0, Block(6));
    ASSERT_TRUE(CheckAll());
    board().currentCombo = 1;
    const int id = pieces(0, 0)[0]->matchId;
    JelGroup& a = *cell(0, 0).jelGroup;
    JelGroup& b = *cell(1, 0).jelGroup;
    const engine::Ref<JelGroup> aRef(&a), bRef(&b);
    const engine::Ref<FloatingText> text(a.floatingText), unused(b.floatingText);
    const engine::Ref<Jel> piece(a.jelList[0]);
    const std::size_t objects = app().scene().ObjectCount();
    PlayBlast(id);
    EXPECT_EQ(a.jelCount, 3);
    runner->StepSeconds(0.25f);
    EXPECT_EQ(cell(0, 0).cellType, CellType::Empty);
    EXPECT_EQ(cell(1, 0).cellType, CellType::Empty);
    EXPECT_TRUE(a.floatingText->gameObject().activeInHierarchy());
    EXPECT_TRUE(a.gameObject().activeSelf());
    EXPECT_EQ(a.jelList.size(), 4u);  // a whole group keeps its list while its pieces fly
    runner->StepSeconds(0.9f);
    EXPECT_TRUE(aRef && piece) << "still flying at 1.15 s";
    EXPECT_FALSE(text->gameObject().activeSelf()) << "the text has risen and hidden";
    runner->StepSeconds(0.1f);
    // Both groups with their pieces and particles, and the detached text, are gone for good.
    EXPECT_FALSE(aRef);
    EXPECT_FALSE(bRef);
    EXPECT_FALSE(piece);
    EXPECT_FALSE(text);
    EXPECT_FALSE(unused);
    EXPECT_EQ(app().scene().ObjectCount(), objects - 2 * (4 + 4 * 2));
}

TEST_F(BlastTest, ATextStillRisingWhenItsGroupGoesGoesWhereItWouldHide) {
    Place(0, 0, Block(6));
    JelGroup& g = *cell(0, 0).jelGroup;
    const engine::Ref<FloatingText> text(g.floatingText);
    Label(0, 0, 6, kBlastId);
    PlayBlast(kBlastId);
    runner->StepSeconds(1.0f);
    // The group leads a last blast of its own just before it goes (as a test can make it).
    text->gameObject().SetParent(nullptr, true);
    g.BlastParticle(g.jelList[0], 2, 0, nullptr);
    runner->StepSeconds(0.25f);
    EXPECT_TRUE(text && text->gameObject().activeSelf()) << "rising on after its group went";
    runner->StepSeconds(0.1f);
    EXPECT_FALSE(text);
}

TEST_F(BlastTest, AGroupWithoutPiecesOfTheMatchIsLeftAlone) {
    Place(2, 2, Block(1));
    JelGroup& g = *cell(2, 2).jelGroup;
    const rules::BlastPass pass = PlayBlast(kBlastId);
    EXPECT_TRUE(pass.groups.empty());
    EXPECT_FALSE(g.animatingActive);
    EXPECT_EQ(g.jelCount, 4);
    EXPECT_EQ(runner->haptics().felt[1], 0);
    for (Jel* j : g.jelList) EXPECT_TRUE(j->rb->isKinematic);
}

TEST(JelGroupMeanTest, TheMeanOfPositions) {
    EXPECT_EQ(JelGroup::GetMeanVector({}), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(JelGroup::GetMeanVector({{1, 2, 3}, {3, 4, 5}, {2, 3, 4}}), (engine::Vec3{2, 3, 4}));
}
