// The frame schedule and the vsync check.
#include "platform/FramePacer.h"

#include <algorithm>
#include <thread>

namespace engine {

namespace {
// Presents counted before deciding whether vsync paces the loop, and the share of the target's
// frame time below which they are too fast for it to be so.
constexpr int kVsyncWindow = 60, kQuickWindow = 5;
constexpr double kTooFast = 0.99;
}  // namespace

FramePacer::Clock::duration FramePacer::AfterFrame(Clock::time_point now, int targetFps, bool presented) {
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(targetFps, 1)));
    const bool first = !started_;
    if (first) {
        started_ = true;
        deadline_ = windowStart_ = now;
    }
    deadline_ += period;
    // More than a frame behind (a stall, a dragged window): start the schedule again from here
    // rather than rush through the missed frames.
    if (now > deadline_ + period) deadline_ = now;

    if (vsync_ && presented) {
        if (!first) ++windowFrames_;
        const auto elapsed = now - windowStart_;
        // Presents at twice the rate or more tell at once; a little too fast takes the whole window.
        if (windowFrames_ >= kQuickWindow && elapsed < period * windowFrames_ / 2) vsync_ = false;
        if (windowFrames_ == kVsyncWindow) {
            if (elapsed < period * kVsyncWindow * kTooFast) vsync_ = false;
            windowStart_ = now;
            windowFrames_ = 0;
        }
        if (vsync_) {
            deadline_ = now;  // the next frame is due when the next present returns
            return Clock::duration::zero();
        }
    }
    return std::max(deadline_ - now, Clock::duration::zero());
}

void FramePacer::Sleep(Clock::duration d) {
    if (d > Clock::duration::zero()) std::this_thread::sleep_for(d);
}

}  // namespace engine
