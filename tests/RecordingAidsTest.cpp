// The recording aids: the hand follows the pointer and restarts its press animation on a new
// press; the spinner turns about its own axes only while switched on; the click absorber blocks.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/Rendering.h"
#include "tools/ClickCanceler.h"
#include "tools/RecordingHand.h"
#include "tools/WillTurner.h"

using namespace quartet;

namespace {

// Puts the hand and its click mark on one object under a canvas, so each test only has to drive
// the pointer and step frames.
class RecordingHandTest : public EngineTest {
protected:
    RecordingHand* hand = nullptr;
    engine::Image* mark = nullptr;
    void SetUp() override {
        auto& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& o = scene.CreateObject("Hand", &canvas);
        o.AddComponent<engine::RectTransform>();
        hand = &o.AddComponent<RecordingHand>();
        mark = &o.AddComponent<engine::Image>();
        // Hidden from the start, so a test that finds the mark enabled knows the press animation
        // did it.
        mark->enabled = false;
        hand->clickImage = mark;
        hand->offset = {10, 0, 0};
        scene.FlushCreation();
    }
};

TEST_F(RecordingHandTest, HangsBelowThePointer) {
    app.input().MoveTo({300, 700});
    Frames(1);
    // The x is the pointer's 300 plus the offset's 10. The offset's y is 0, so the drop of 45 from
    // 700 to 655 comes from the hand itself.
    engine::Rect r = hand->rect->CanvasRect();
    EXPECT_FLOAT_EQ(r.Center().x, 310);
    EXPECT_FLOAT_EQ(r.Center().y, 655);
}

TEST_F(RecordingHandTest, APressShrinksShowsTheMarkBrieflyAndANewPressRestartsFromFullScale) {
    app.input().Press({500, 500});
    Frames(3);
    EXPECT_LT(hand->gameObject().localScale.x, 1.0f);
    // Counts on from the 3 frames already stepped. The limit of 20 ends the loop if the mark never
    // shows.
    int frames = 0;
    while (!mark->enabled && frames < 20) Frames(1), ++frames;
    ASSERT_TRUE(mark->enabled);
    // At 60 frames a second 0.1 s is 6 frames; one frame of slack allows for rounding.
    EXPECT_NEAR(frames + 3, 6, 1) << "the mark shows once the press has lasted 0.1 s";

    // A second press while the mark shows: the old animation stops before it hides the mark.
    app.input().Release({500, 500});
    app.input().Press({500, 500});
    Frames(1);
    EXPECT_TRUE(mark->enabled);
    Frames(3);
    EXPECT_TRUE(mark->enabled) << "only the new animation hides the mark";
    // This makes 10 frames since the second press, by which time the new animation must have
    // hidden the mark.
    Frames(6);
    EXPECT_FALSE(mark->enabled);
    Frames(10);
    EXPECT_NEAR(hand->gameObject().localScale.x, 1.0f, 1e-4f);
}

TEST(WillTurnerTest, SpinsAboutItsOwnAxesOnlyWhileActivated) {
    engine::App app{engine::AppServices{}};
    auto& o = app.scene().CreateObject("Star");
    auto& turner = o.AddComponent<WillTurner>();
    app.scene().FlushCreation();
    o.SetLocalEulerAngles({0, 0, 30});
    for (int i = 0; i < 30; ++i) app.Frame(1.0f / 60);
    EXPECT_EQ(o.localEulerAngles(), (engine::Vec3{0, 0, 30})) << "off by default";

    turner.isActivated = true;
    turner.spinSpeedX = turner.spinSpeedY = 0;
    turner.spinSpeedZ = 90;
    for (int i = 0; i < 60; ++i) app.Frame(1.0f / 60);
    // 90 degrees a second over 60 frames of 1/60 s adds 90 to the starting 30. The tolerance
    // covers rounding summed over the frames.
    EXPECT_NEAR(o.localEulerAngles().z, 120, 0.05);

    // Several axes at once: each frame's turn is composed after the current rotation.
    o.SetLocalEulerAngles({10, 20, 30});
    turner.spinSpeedX = turner.spinSpeedY = turner.spinSpeedZ = 50;
    // Computed before the frame, which changes the rotation. At 50 degrees a second, 0.1 s turns
    // each axis by 5, and multiplying on the right applies that turn about the object's own axes.
    // Matrices are compared because different Euler angles can describe the same rotation.
    engine::Mat4 expected = engine::Mat4::Euler(o.localEulerAngles()) * engine::Mat4::Euler({5, 5, 5});
    app.Frame(0.1f);
    engine::Mat4 got = engine::Mat4::Euler(o.localEulerAngles());
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(got.m[i], expected.m[i], 1e-4f);
}

TEST(ClickCancelerTest, BlocksPressesFromStartingADrag) {
    // Stands in for the game's swipe input and counts the drags that reach it.
    struct Swipes : engine::Component, engine::DragReceiver {
        int begun = 0;
        void OnBeginDrag(const engine::PointerEventData&) override { ++begun; }
        void OnDrag(const engine::PointerEventData&) override {}
        void OnEndDrag(const engine::PointerEventData&) override {}
    };
    engine::App app{engine::AppServices{}};
    auto& swipes = app.scene().CreateObject("Input").AddComponent<Swipes>();
    auto& canvas = app.scene().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& pad = app.scene().CreateObject("Pad", &canvas);
    pad.AddComponent<engine::RectTransform>().sizeDelta = {200, 200};
    pad.AddComponent<ClickCanceler>();
    app.scene().FlushCreation();
    // The 300-pixel move is longer than the pad is wide, so a drag begun on the pad ends outside
    // it: where the press lands decides whether it is blocked.
    auto drag = [&](engine::Vec2 from) {
        app.input().Press(from);
        app.input().MoveTo(from + engine::Vec2{300, 0});
        app.input().Release(from + engine::Vec2{300, 0});
        app.Frame(1.0f / 60);
    };
    drag({540, 960});
    EXPECT_EQ(swipes.begun, 0);
    drag({100, 100});
    // The same drag from outside the pad does arrive, so the zero above is the pad's doing and not
    // a drag that failed to register.
    EXPECT_EQ(swipes.begun, 1);
}

}  // namespace
