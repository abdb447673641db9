// The renderer's slide stretch and arrival wobble: a group that a move trigger sets sliding
// stretches along its travel, squashes on arrival and settles back, faster at a higher animation
// speed; a group that moves without a trigger (a spawn, a tutorial set-up) does not deform.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "look/MotionTracker.h"

using engine::Mat4;
using engine::Vec3;
using quartet::look::Deform;
using quartet::look::MotionTracker;

namespace {

constexpr double kFrame = 1.0 / 60;

// Slides a group right by 0.25 units a frame for 4 frames from t = 0, then holds it still; returns
// the deform of every frame, up to `frames`.
std::vector<Deform> Slide(double triggerTime, float speed, int frames) {
    MotionTracker tracker;
    int group = 0;
    auto* id = reinterpret_cast<const engine::GameObject*>(&group);
    std::vector<Deform> out;
    for (int i = 0; i < frames; ++i) {
        tracker.BeginFrame(i * kFrame);
        float x = 0.25f * static_cast<float>(std::min(i, 4));
        out.push_back(tracker.ObserveGroup(id, Mat4::Translation({x, 0, 0}), triggerTime, speed));
        tracker.EndFrame();
    }
    return out;
}

}  // namespace

TEST(MotionTrackerTest, ATriggeredSlideStretchesAlongItsTravelThenWobblesToRest) {
    auto frames = Slide(0.0, 1.0f, 60);
    EXPECT_GT(frames[3].scale.x, 1);  // sliding right: longer in x
    EXPECT_LT(frames[3].scale.y, 1);
    // After arrival (frame 5) the squash swings both ways and dies out.
    bool squashed = false, overshot = false;
    for (int i = 5; i < 45; ++i) {
        squashed |= frames[i].scale.x < 0.97f;
        overshot |= frames[i].scale.x > 1.01f;
    }
    EXPECT_TRUE(squashed);
    EXPECT_TRUE(overshot);
    EXPECT_TRUE(frames[59].IsIdentity());
}

TEST(MotionTrackerTest, TheWobbleFollowsTheAnimationSpeedAndNeedsATrigger) {
    auto lastDeformed = [](const std::vector<Deform>& frames) {
        int last = -1;
        for (int i = 0; i < static_cast<int>(frames.size()); ++i)
            if (!frames[i].IsIdentity()) last = i;
        return last;
    };
    int normal = lastDeformed(Slide(0.0, 1.0f, 90));
    int fast = lastDeformed(Slide(0.0, 2.0f, 90));
    EXPECT_GT(normal, 20);
    EXPECT_LT(fast - 4, (normal - 4) * 0.6);
    EXPECT_EQ(lastDeformed(Slide(-1.0, 1.0f, 60)), -1);  // no move trigger at all
}
