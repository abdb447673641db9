// Tweens: endpoints, easing, speed-based and zero-length tweens, killing, sequences, time scale.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/Tweens.h"

using namespace engine;

// Drives tweens frame by frame and checks what they leave behind. A test starts one on `o` or on a
// getter and setter pair, lets Frames(n) advance the app, then reads the object, a callback's flag
// or the app's tween count. A frame lasts 1/60 s, so 0.3 s is 18 frames, and the frame counts are
// picked to stop before, on or past an end. Options chained to a tween are set before its first
// frame runs.
class TweenTest : public EngineTest {
protected:
    GameObject& o = scene.CreateObject("O");
};

TEST(EaseTest, EveryEasingStartsAtZeroAndEndsAtOne) {
    for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InQuad, Ease::InOutQuad, Ease::OutBack, Ease::InBack}) {
        EXPECT_NEAR(Evaluate(e, 0), 0, 1e-6);
        EXPECT_NEAR(Evaluate(e, 1), 1, 1e-6);
    }
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);   // anticipates
    // OutQuad mirrors the square: 1 - (1 - 0.5)^2 = 0.75.
    EXPECT_NEAR(Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6);
}

TEST_F(TweenTest, AMoveLandsExactlyOnItsEndAndCallsBackOnce) {
    int done = 0;
    tweens::LocalMove(o, {3, -1, 0.5f}, 0.3f)->OnComplete([&] { ++done; });
    Frames(10);
    EXPECT_NE(o.localPosition, (Vec3{3, -1, 0.5f}));
    Frames(10);
    // The comparison is exact, so the last update must yield the end value itself, with no
    // rounding error left.
    EXPECT_EQ(o.localPosition, (Vec3{3, -1, 0.5f}));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(app.tweens().Count(), 0u);
}

TEST_F(TweenTest, ZeroLengthTweensLandOnTheirFirstUpdateNotAtTheCall) {
    tweens::LocalMove(o, {0, 0, 0.5f}, 0);
    tweens::LocalRotate(o, {270, 0, 0}, 0);
    EXPECT_EQ(o.localPosition, (Vec3{}));
    EXPECT_EQ(o.localEulerAngles(), (Vec3{}));
    Frames(1);
    EXPECT_EQ(o.localPosition, (Vec3{0, 0, 0.5f}));
    EXPECT_NEAR(o.localEulerAngles().x, 270, 1e-4);
}

TEST_F(TweenTest, SpeedBasedDurationIsDistanceOverSpeedAndZeroDistanceEndsAtOnce) {
    o.localPosition = {3, 0, 0};
    // SetSpeedBased turns the 15 from seconds into units per second: 3 / 15 = 0.2 s, or 12 frames,
    // which the 1 + 11 frames below use up.
    auto t = tweens::LocalMove(o, {0, 0, 0}, 15)->SetSpeedBased()->SetEase(Ease::Linear);
    Frames(1);
    EXPECT_NEAR(t->Duration(), 0.2f, 1e-5);
    EXPECT_NEAR(o.localPosition.x, 3 - 15.0f / 60, 1e-4);
    Frames(11);
    EXPECT_TRUE(t->IsComplete());

    bool done = false;
    tweens::LocalMove(o, {0, 0, 0}, 15)->SetSpeedBased()->OnComplete([&] { done = true; });
    Frames(1);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, KillingStopsWhereItStandsWithoutCompleting) {
    bool done = false;
    tweens::LocalMove(o, {10, 0, 0}, 1)->OnComplete([&] { done = true; });
    int steps = 0;
    // This tween touches no object, so SetTarget is what ties it to `o` and brings the kill count
    // below to 2.
    tweens::Int([&] { return 0; }, [&](int v) { steps = v; }, 100, 1)->SetTarget(&o);
    Frames(30);
    float x = o.localPosition.x;
    EXPECT_EQ(tweens::KillTweens(o), 2);
    Frames(60);
    EXPECT_EQ(o.localPosition.x, x);
    EXPECT_FALSE(done);
    EXPECT_GT(steps, 0);
    EXPECT_LT(steps, 100);

    tweens::Scale(o, 2, 1);
    tweens::KillAll();
    Frames(60);
    EXPECT_EQ(o.localScale, Vec3::One());
}

TEST_F(TweenTest, IntegerTweensStepThroughWholeNumbersFromTheValueAtTheirStart) {
    int value = 5;
    std::vector<int> seen;
    tweens::Int([&] { return value; },
                [&](int v) {
                    value = v;
                    seen.push_back(v);
                },
                20, 0.2f)
        ->SetDelay(0.1f);
    value = 10;  // read when the tween starts, after its delay
    Frames(30);
    ASSERT_FALSE(seen.empty());
    // The delay takes 6 frames and the tween 12, so 30 cover both. A start read at the call would
    // begin from 5 and show values below 10.
    EXPECT_GE(seen.front(), 10);
    EXPECT_EQ(seen.back(), 20);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(TweenTest, PunchSwingsAroundTheStartAndReturnsToIt) {
    o.localScale = {2, 2, 2};
    tweens::PunchScale(o, {0.5f, 0.5f, 0.5f}, 0.2f, 10, 1);
    float maxSeen = 0, minSeen = 10;
    for (int i = 0; i < 15; ++i) {
        Frames(1);
        maxSeen = std::max(maxSeen, o.localScale.x);
        minSeen = std::min(minSeen, o.localScale.x);
    }
    EXPECT_GT(maxSeen, 2.1f);
    EXPECT_LT(minSeen, 2.0f);
    EXPECT_EQ(o.localScale, (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, SequencesRunStepsInOrderWithIntervalsAndCallbacks) {
    std::vector<std::string> log;
    auto s = tweens::NewSequence();
    s->AppendInterval(0.2f)
        ->AppendCallback([&] { log.push_back("first @" + std::to_string(app.time().frameCount)); })
        ->AppendInterval(0.5f)
        ->Append(tweens::LocalMove(o, {1, 0, 0}, 0.1f)->OnComplete([&] { log.push_back("moved"); }))
        ->AppendCallback([&] { log.push_back("second"); });
    // 0.2 s is 12 frames: after 11 the callback must still be waiting, and the next frame fires
    // it.
    Frames(11);
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first @12"}));
    Frames(36);  // 0.5 s + 0.1 s
    EXPECT_EQ(log, (std::vector<std::string>{"first @12", "moved", "second"}));
    EXPECT_EQ(o.localPosition, (Vec3{1, 0, 0}));
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotIndependentOnes) {
    GameObject& ui = scene.CreateObject("UI");
    tweens::LocalMove(o, {1, 0, 0}, 0.1f);
    // SetUpdate(true) takes this tween off the scaled clock; its 0.1 s is 6 frames, so 10 finish
    // it.
    tweens::Scale(ui, 0, 0.1f)->SetUpdate(true);
    app.time().timeScale = 0;
    Frames(10);
    EXPECT_EQ(o.localPosition, (Vec3{}));
    EXPECT_EQ(ui.localScale, (Vec3{}));
}

TEST_F(TweenTest, ATweenOnADestroyedObjectEndsQuietly) {
    bool done = false;
    tweens::LocalMove(o, {1, 0, 0}, 0.5f)->OnComplete([&] { done = true; });
    Frames(2);
    scene.Destroy(o);
    // Well past the 30 frames the whole tween would have needed, so a callback that outlived the
    // object would have fired by now.
    Frames(60);
    EXPECT_FALSE(done);
    EXPECT_EQ(app.tweens().Count(), 0u);
}
