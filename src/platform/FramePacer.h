// FramePacer: holds a frame loop to its target rate on a schedule of deadlines, so that a sleep
// that ends a little late in one frame is made up in the next and the rate holds over a minute.
// Where presenting waits for vsync it stays out of the way, until presents come back faster than
// the target (no vsync after all, a driver that ignores it, or a faster display): from then on it
// sleeps to each deadline.
#pragma once

#include <chrono>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(bool vsync) : vsync_(vsync) {}

    // Called once a frame is done at `now`; `presented` says whether it was put on screen (a
    // minimised window presents nothing, so vsync cannot pace it). Returns how long to wait
    // before the next frame starts.
    Clock::duration AfterFrame(Clock::time_point now, int targetFps, bool presented = true);
    bool PacedByVsync() const { return vsync_; }

    // Sleeps with the system's sub-millisecond timer.
    static void Sleep(Clock::duration d);

private:
    bool vsync_;
    bool started_ = false;
    Clock::time_point deadline_;
    // The vsync check: the time of the first present counted and how many followed it.
    Clock::time_point windowStart_;
    int windowFrames_ = 0;
};

}  // namespace engine
