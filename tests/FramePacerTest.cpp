// The frame pacer against a simulated clock: the rate it holds when sleeps end late, and when it
// leaves the pacing to vsync.
#include <gtest/gtest.h>

#include "platform/FramePacer.h"

using engine::FramePacer;
using namespace std::chrono_literals;

namespace {

// Runs `frames` frames that each take `work`, whose present blocks until `present` has passed
// since the frame began (vsync) and whose sleeps end `lateBy` after they were due. Returns the
// frames per second from the first frame's start to the last one's end.
double Rate(FramePacer& pacer, int frames, FramePacer::Clock::duration work,
            FramePacer::Clock::duration present, FramePacer::Clock::duration lateBy) {
    FramePacer::Clock::time_point now{}, start = now;
    for (int i = 0; i < frames; ++i) {
        const auto begun = now;
        now += work;
        if (now < begun + present) now = begun + present;
        auto wait = pacer.AfterFrame(now, 60);
        if (wait > 0s) now += wait + lateBy;
    }
    return frames / std::chrono::duration<double>(now - start).count();
}

}  // namespace

TEST(FramePacerTest, HoldsSixtyFramesASecondWhenEverySleepEndsLate) {
    struct Case {
        const char* what;
        FramePacer::Clock::duration work, lateBy;
    };
    const Case cases[] = {{"a light frame, a precise timer", 2ms, 50us},
                          {"a light frame, a sleep 0.9 ms late", 2ms, 900us},
                          {"a heavy frame", 14ms, 300us}};
    for (const Case& c : cases) {
        FramePacer pacer(false);
        EXPECT_NEAR(Rate(pacer, 3600, c.work, 0s, c.lateBy), 60.0, 0.1) << c.what;
    }
}

TEST(FramePacerTest, AStallStartsTheScheduleAgainInsteadOfRushing) {
    FramePacer pacer(false);
    FramePacer::Clock::time_point now{};
    pacer.AfterFrame(now, 60);
    now += 500ms;  // a dragged window
    EXPECT_EQ(pacer.AfterFrame(now, 60), 0s);
    now += 1ms;
    EXPECT_GT(pacer.AfterFrame(now, 60), 14ms) << "the next frame waits its full turn";
}

TEST(FramePacerTest, LeavesThePacingToVsyncOnlyWhileVsyncHoldsTheRate) {
    struct Case {
        const char* what;
        FramePacer::Clock::duration present;
        bool paced;
    };
    const Case cases[] = {{"vsync at 60 Hz", 16667us, true},
                          {"presents that return at once: no vsync after all", 0s, false},
                          {"a driver that paces presents at 64 Hz", 15625us, false}};
    for (const Case& c : cases) {
        FramePacer pacer(true);
        EXPECT_NEAR(Rate(pacer, 3600, 2ms, c.present, 200us), 60.0, 0.1) << c.what;
        EXPECT_EQ(pacer.PacedByVsync(), c.paced) << c.what;
    }
    // A window that presents nothing (minimised) is paced by sleeping, vsync or not.
    FramePacer minimised(true);
    EXPECT_GT(minimised.AfterFrame(FramePacer::Clock::time_point{}, 60, false), 15ms);
}
