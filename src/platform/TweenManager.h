// Runs every live tween once per frame, scaled ones with the scaled delta and time-scale
// independent ones with the real delta. Tweens created during a frame get their first update in
// that frame's tween step (so a zero-length tween lands in the frame it was made, after the call).
#pragma once

#include <vector>

#include "platform/Tween.h"

namespace engine {

class TweenManager {
public:
    TweenPtr Add(TweenPtr tween);
    void Update(float scaledDt, float unscaledDt);
    // Kill without completing: every tween on a target, or all of them.
    int Kill(const void* target, bool complete = false);
    void KillAll(bool complete = false);
    std::size_t Count() const { return tweens_.size(); }

private:
    std::vector<TweenPtr> tweens_;
    bool updating_ = false;
    std::vector<TweenPtr> added_;
};

}  // namespace engine
