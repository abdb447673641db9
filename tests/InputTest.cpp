// Pointer input: drags reach drag receivers unless the press lands on a control or a blocking
// image; clicks reach the top-most button; color markup of texts.
#include <vector>

#include "EngineFixture.h"
#include "platform/Rendering.h"

using namespace engine;

namespace {

// Feeds presses, moves and releases to the app's input and checks who receives them. DragLog
// records the drag callbacks on an object outside the canvas, while Control puts images and
// buttons on the canvas that may take the press first. Gesture runs a whole press, move and
// release, with frames in between so that the input is handled. A separate test covers how color
// markup is split into runs.
class DragLog : public Component, public DragReceiver {
public:
    void OnBeginDrag(const PointerEventData& e) override { begins.push_back(e.pressPosition); }
    void OnDrag(const PointerEventData& e) override { moves.push_back(e.position); }
    void OnEndDrag(const PointerEventData& e) override { ends.push_back(e.position); }
    std::vector<Vec2> begins, moves, ends;
};

}  // namespace

class InputTest : public EngineTest {
protected:
    DragLog& drags = scene.CreateObject("Board").AddComponent<DragLog>();
    GameObject& canvas = scene.CreateObject("Canvas");
    InputTest() { canvas.AddComponent<Canvas>(); }

    // Positions are offsets from the middle of the canvas, so a control at {0, 0} is hit by a
    // pointer at (540, 960).
    GameObject& Control(Vec2 at, Vec2 size) {
        GameObject& o = scene.CreateObject("Control", &canvas);
        auto& r = o.AddComponent<RectTransform>();
        r.anchoredPosition = at;
        r.sizeDelta = size;
        return o;
    }
    void Gesture(Vec2 from, Vec2 to) {
        app.input().Press(from);
        app.input().MoveTo(to);
        // The frame while the pointer is still down lets the move be seen as a drag before the
        // release ends it.
        Frames(1);
        app.input().Release(to);
        Frames(1);
    }
};

TEST_F(InputTest, ADragReportsThePressPositionEveryMoveAndTheRelease) {
    Frames(1);
    Gesture({540, 960}, {840, 960});
    ASSERT_EQ(drags.begins.size(), 1u);
    EXPECT_EQ(drags.begins[0], (Vec2{540, 960}));
    EXPECT_EQ(drags.moves, (std::vector<Vec2>{{840, 960}}));
    EXPECT_EQ(drags.ends, (std::vector<Vec2>{{840, 960}}));
}

TEST_F(InputTest, ClicksReachTheTopMostButtonAndBlockDrags) {
    int lower = 0, upper = 0;
    Control({0, 0}, {400, 400}).AddComponent<Button>().onClick = [&] { ++lower; };
    // Created after its larger sibling, so it lies on top where the two overlap.
    Control({0, 0}, {200, 200}).AddComponent<Button>().onClick = [&] { ++upper; };
    Frames(1);
    Vec2 center{540, 960};
    app.input().Press(center);
    Frames(1);
    app.input().Release(center);
    Frames(1);
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 0);
    // 60 px to the right is still inside the 200 px wide button, so the release counts as a click.
    Gesture(center, center + Vec2{60, 0});
    EXPECT_TRUE(drags.begins.empty()) << "a short move stays a press";
    EXPECT_EQ(upper, 2);
    Gesture(center, center + Vec2{300, 0});
    EXPECT_EQ(drags.begins, (std::vector<Vec2>{center})) << "past the threshold it is a swipe from the press";
    EXPECT_EQ(drags.ends.size(), 1u);
    EXPECT_EQ(upper, 2) << "and no click";
}

TEST_F(InputTest, AControlOnAPopupsVeilNeverBecomesADrag) {
    // The image fills the whole frame behind the button. The 300 px move below would turn into a
    // swipe from a button alone, but with a blocking image under it there is neither a drag nor a
    // click.
    Control({0, 0}, engine::kReferenceFrame).AddComponent<Image>().raycastTarget = true;
    int clicks = 0;
    Control({0, 0}, {200, 200}).AddComponent<Button>().onClick = [&] { ++clicks; };
    Frames(1);
    Gesture({540, 960}, {840, 960});
    EXPECT_TRUE(drags.begins.empty());
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, ABlockingImageAndAScaledPanelDecideWhatIsHit) {
    GameObject& veil = Control({0, 0}, engine::kReferenceFrame);
    veil.AddComponent<Image>().raycastTarget = true;
    Frames(1);
    Gesture({540, 960}, {840, 960});
    EXPECT_TRUE(drags.begins.empty());
    // Takes the veil away so that the second half depends on the panel alone.
    veil.SetActive(false);

    int clicks = 0;
    GameObject& panel = Control({0, 0}, {400, 400});
    panel.AddComponent<Button>().onClick = [&] { ++clicks; };
    panel.localScale = {0.5f, 0.5f, 1};  // now 200 px wide around its centre
    Frames(1);
    // 150 px from the centre is within the unscaled half width of 200 but outside the scaled one
    // of 100; the later press at 90 is inside both.
    app.input().Press({540 + 150, 960});
    app.input().Release({540 + 150, 960});
    Frames(1);
    EXPECT_EQ(clicks, 0);
    app.input().Press({540 + 90, 960});
    app.input().Release({540 + 90, 960});
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST(ColorRunsTest, MarkupGivesColoredRunsAndMalformedMarkupStaysPlain) {
    Color white{1, 1, 1, 1};
    auto runs = ParseColorRuns("<color=#5CFF17>SWIPE</color> TO MATCH", white);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "SWIPE");
    EXPECT_NEAR(runs[0].color.r, 0x5C / 255.0f, 1e-6);
    EXPECT_EQ(runs[1].text, " TO MATCH");
    EXPECT_EQ(runs[1].color, white);

    auto nested = ParseColorRuns("a<color=#FF000080>b<color=#00FF00>c</color>d</color>e", white);
    // Closing the inner tag returns to the outer color, so "d" is colored like "b". Eight digits
    // carry alpha last: 80 is 128 of 255.
    ASSERT_EQ(nested.size(), 5u);
    EXPECT_NEAR(nested[1].color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(nested[2].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(nested[3].color, nested[1].color);

    // Too few digits, digits that are not hex, a stray closing tag, a missing closing tag and an
    // unfinished tag: each leaves the whole text, tags included, as one run.
    for (const char* bad : {"<color=#12>x</color>", "<color=#GGGGGG>x</color>", "x</color>",
                            "<color=#FFFFFF>x", "<color=#FFFFFF"}) {
        auto plain = ParseColorRuns(bad, white);
        ASSERT_EQ(plain.size(), 1u) << bad;
        EXPECT_EQ(plain[0].text, bad);
    }
}
