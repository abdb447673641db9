// The window's geometry: the reference frame fitted into windows of any shape, and the
// camera's perspective, in which nearer (more negative z) draws bigger.
#include <gtest/gtest.h>

#include "platform/sdl/Letterbox.h"
#include "platform/sdl/WorldProjection.h"

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::sdl::Letterbox;
using engine::sdl::WorldProjection;

namespace {

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

}  // namespace

TEST(LetterboxTest, FitsThePortraitFrameCentredAndMapsBothWaysWithYUp) {
    struct Case {
        Vec2 window;
        float scale;
        Vec2 offset;  // left and top margins
    } cases[] = {
        {{540, 960}, 0.5f, {0, 0}},             // the default window: no bars
        {{1920, 1080}, 0.5625f, {656.25f, 0}},  // landscape: bars left and right
        {{1080, 2400}, 1.0f, {0, 240}},         // a tall phone: bars above and below
    };
    for (const Case& c : cases) {
        Letterbox box(c.window);
        EXPECT_FLOAT_EQ(box.Scale(), c.scale);
        ExpectNear(box.Offset(), c.offset);
        // The reference frame's lower-left corner is the window's bottom margin, y down there.
        ExpectNear(box.ToWindow({0, 0}), {c.offset.x, c.offset.y + engine::kReferenceFrame.y * c.scale});
        ExpectNear(box.ToWindow(engine::kReferenceFrame),
                   {c.offset.x + engine::kReferenceFrame.x * c.scale, c.offset.y});
        for (Vec2 p : {Vec2{0, 0}, Vec2{540, 960}, Vec2{1000, 100}})
            ExpectNear(box.ToReference(box.ToWindow(p)), p);
    }
}

TEST(LetterboxTest, AWindowWithNoAreaMapsEverythingToTheOriginInsteadOfDividingByZero) {
    Letterbox box({0, 700});
    EXPECT_EQ(box.Scale(), 0);
    ExpectNear(box.ToReference({10, 10}), {0, 0});
}

TEST(WorldProjectionTest, TheCameraAxisHitsTheFrameCentreAndNearerThingsDrawBigger) {
    Letterbox box({540, 960});
    // As the game places it: in front of the board, looking along +z.
    WorldProjection view(Mat4::Translation({0, 0, -10}), 60, box);
    Vec2 centre;
    ASSERT_TRUE(view.Project({0, 0, 0}, centre));
    ExpectNear(centre, {270, 480});

    Vec2 far, near;
    ASSERT_TRUE(view.Project({1, 0, 0}, far));
    ASSERT_TRUE(view.Project({1, 0, -5}, near));  // thrown toward the viewer
    EXPECT_GT(near.x - 270, 1.9f * (far.x - 270));
    EXPECT_GT(view.PixelsPerUnit(view.Depth({0, 0, -5})), view.PixelsPerUnit(view.Depth({0, 0, 0})));

    Vec2 up;
    ASSERT_TRUE(view.Project({0, 1, 0}, up));
    EXPECT_LT(up.y, 480);  // world y up is window y down

    Vec2 behind;
    EXPECT_FALSE(view.Project({0, 0, -12}, behind));
}
