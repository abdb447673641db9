// Routines: their waits in scaled and real time, predicates, and their end with their object.
#include <memory>

#include "EngineFixture.h"
#include "platform/Tweens.h"

using namespace engine;

namespace {

// Routines are started on a component and end with its object, so the tests need one that does
// nothing else.
class Host : public Component {};

// Sets a flag when the routine's frame is destroyed, however the routine ended.
struct Sentinel {
    // Shared with the test, so the flag can still be read after the routine's frame is gone.
    std::shared_ptr<bool> gone;
    ~Sentinel() {
        if (gone) *gone = true;
    }
};

// The routine keeps a reference to the caller's variable, which must therefore outlive the wait.
Routine WaitScaled(float s, int& resumedAtFrame) {
    co_await WaitForSeconds(s);
    resumedAtFrame = static_cast<int>(App::Current().time().frameCount);
}

Routine WaitReal(float s, bool& done) {
    co_await WaitForSecondsRealtime(s);
    done = true;
}

Routine WaitFlag(const bool& flag, int& steps) {
    co_await WaitUntil([&] { return flag; });
    ++steps;
}

// The sentinel is a local of the coroutine, so it is destroyed with the coroutine's frame. The
// loop has no exit, so the flag can only be set by ending the routine from outside.
Routine Forever(std::shared_ptr<bool> gone) {
    Sentinel s{gone};
    for (;;) co_await NextFrame();
}

}  // namespace

class RoutineTest : public EngineTest {
protected:
    Host& host = scene.CreateObject("Host").AddComponent<Host>();
};

// At 60 frames a second 0.5 s is 30 frames: after 29 the routine still waits, and the 30th resumes
// it.
TEST_F(RoutineTest, ScaledWaitsResumeOnTheFrameThatReachesTheirTime) {
    int at = -1;
    host.StartRoutine(WaitScaled(0.5f, at));
    Frames(29);
    EXPECT_EQ(at, -1);
    Frames(1);
    EXPECT_EQ(at, 30);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealTimeOnes) {
    int at = -1;
    bool real = false;
    host.StartRoutine(WaitScaled(0.1f, at));
    host.StartRoutine(WaitReal(0.1f, real));
    app.time().timeScale = 0;
    // A full second of real time, ten times the wait, yet no scaled time at all.
    Frames(60);
    EXPECT_EQ(at, -1);
    EXPECT_TRUE(real);
    app.time().timeScale = 1;
    // 6 / 60 = 0.1 s, the whole scaled wait, since none of it passed while time stood still.
    Frames(6);
    EXPECT_NE(at, -1);
}

TEST_F(RoutineTest, PredicatesAreTestedOncePerFrameAndOneThatHoldsContinuesAtOnce) {
    int calls = 0;
    bool flag = false;
    // A coroutine made from a lambda reads its captures through the lambda object, so the lambda
    // is kept in a variable that lives as long as the routine.
    auto counting = [&]() -> Routine {
        co_await WaitUntil([&] {
            ++calls;
            return flag;
        });
    };
    host.StartRoutine(counting());
    EXPECT_EQ(calls, 1);  // tested when awaited
    Frames(3);
    // One test when awaited and one in each of 3 frames.
    EXPECT_EQ(calls, 4);
    flag = true;
    Frames(1);
    EXPECT_EQ(calls, 5);
    Frames(2);
    EXPECT_EQ(calls, 5);  // finished

    int steps = 0;
    host.StartRoutine(WaitFlag(flag, steps));
    EXPECT_EQ(steps, 1);  // same call, no frame needed
}

TEST_F(RoutineTest, RoutinesEndWithTheirObjectWhenDestroyedOrDeactivatedOrStopped) {
    // One flag for each way to end: object destroyed, object deactivated, handle stopped.
    auto gone1 = std::make_shared<bool>(false), gone2 = std::make_shared<bool>(false),
         gone3 = std::make_shared<bool>(false);
    GameObject& a = scene.CreateObject("A");
    GameObject& b = scene.CreateObject("B");
    auto& ha = a.AddComponent<Host>();
    auto& hb = b.AddComponent<Host>();
    ha.StartRoutine(Forever(gone1));
    hb.StartRoutine(Forever(gone2));
    RoutineHandle h = host.StartRoutine(Forever(gone3));
    Frames(2);
    scene.Destroy(a);
    b.SetActive(false);
    h.Stop();
    Frames(1);
    EXPECT_TRUE(*gone1);
    EXPECT_TRUE(*gone2);
    EXPECT_TRUE(*gone3);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(app.routines().Count(), 0u);
    // An inactive object cannot start one.
    EXPECT_FALSE(hb.StartRoutine(Forever(std::make_shared<bool>())).IsRunning());
}

TEST_F(RoutineTest, EndOfFrameFixedStepAndTweenWaits) {
    std::vector<std::string> log;
    app.renderer = [&](App&) { log.push_back("draw"); };
    auto endOfFrame = [&]() -> Routine {
        co_await WaitForEndOfFrame();
        log.push_back("end of frame");
    };
    host.StartRoutine(endOfFrame());
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"draw", "end of frame"}));

    int physicsSteps = 0;
    auto fixed = [&]() -> Routine {
        for (int i = 0; i < 5; ++i) {
            co_await WaitForFixedUpdate();
            ++physicsSteps;
        }
    };
    host.StartRoutine(fixed());
    Frames(6);  // 0.1 s at 50 Hz
    // 0.1 s * 50 = 5 steps. The loop itself ends at five, so the check shows that no fewer came.
    EXPECT_EQ(physicsSteps, 5);

    bool after = false;
    // 0.25 s is 15 frames, so the checks stand one frame before the end and one after it.
    auto tween = tweens::LocalMove(host.gameObject(), {1, 0, 0}, 0.25f);
    auto waitTween = [&]() -> Routine {
        co_await WaitForTween(tween);
        after = true;
    };
    host.StartRoutine(waitTween());
    Frames(14);
    EXPECT_FALSE(after);
    Frames(2);
    EXPECT_TRUE(after);
}
