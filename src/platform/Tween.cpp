// Tween timing, easing and sequences.
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Maps progress to eased values and advances tweens by frame deltas. A plain tween waits out its
// delay, captures its start through Begin() on the first update past it, then feeds raw and eased
// progress to Apply() until its duration is used up. A sequence drives its steps through the same
// Advance() call and passes time that a finished step did not need on to the next.
float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float s = 1.70158f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InQuad:
            return t * t;
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        // Runs past the end and comes back: at t = 0.5, u is -0.5 and the result about 1.088,
        // while t = 0 and t = 1 still give 0 and 1.
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InBack:
            return t * t * ((s + 1) * t - s);
    }
    return t;
}

TweenPtr Tween::SetEase(Ease e) {
    ease_ = e;
    return shared_from_this();
}
TweenPtr Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return shared_from_this();
}
TweenPtr Tween::SetUpdate(bool independentOfTimeScale) {
    unscaled_ = independentOfTimeScale;
    return shared_from_this();
}
TweenPtr Tween::SetSpeedBased(bool speedBased) {
    speedBased_ = speedBased;
    return shared_from_this();
}
TweenPtr Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::SetTarget(const void* target) {
    target_ = target;
    return shared_from_this();
}

void Tween::Kill(bool complete) {
    if (finished_) return;
    if (complete && TargetAlive()) {
        // Apply() relies on what Begin() captured, so a tween completed before its first update
        // must still capture first.
        if (!started_) {
            started_ = true;
            Begin();
        }
        Apply(1, 1);
        // Marked finished before the callback, so a Kill() from inside it returns at once.
        finished_ = completed_ = true;
        if (onComplete_) onComplete_();
        return;
    }
    finished_ = true;
}

bool Tween::Advance(float dt) {
    if (finished_) return false;
    if (!TargetAlive()) {
        finished_ = true;
        return false;
    }
    elapsed_ += dt;
    if (elapsed_ < delay_) return true;
    if (!started_) {
        started_ = true;
        Begin();
        if (speedBased_) {
            // The duration field held a speed until now.
            float speed = duration_;
            // Covering 3 units at speed 2 takes 1.5 seconds; a speed or distance of zero gives
            // duration 0, and the tween lands in this same update.
            duration_ = speed > 0 ? Distance() / speed : 0;
        }
    }
    float local = elapsed_ - delay_;
    if (local >= duration_) {
        Apply(1, Evaluate(ease_, 1));
        finished_ = completed_ = true;
        if (onComplete_) onComplete_();
        return false;
    }
    float t = duration_ > 0 ? local / duration_ : 1;
    Apply(t, Evaluate(ease_, t));
    return true;
}

std::shared_ptr<Sequence> Sequence::Append(TweenPtr tween) {
    Step s;
    // The manager skips nested tweens; without the flag, one that is also registered there would
    // advance twice per frame.
    tween->nested_ = true;
    tween->unscaled_ = unscaled_;
    s.tween = std::move(tween);
    steps_.push_back(std::move(s));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::AppendInterval(float seconds) {
    Step s;
    s.interval = std::max(0.0f, seconds);
    steps_.push_back(std::move(s));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::AppendCallback(std::function<void()> callback) {
    Step s;
    s.callback = std::move(callback);
    steps_.push_back(std::move(s));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

bool Sequence::Advance(float dt) {
    if (finished_) return false;
    elapsed_ += dt;
    if (elapsed_ < delay_) return true;
    // Time left over for the steps in this update.
    float budget = started_ ? dt : elapsed_ - delay_;
    started_ = true;
    while (current_ < steps_.size()) {
        Step& s = steps_[current_];
        if (s.tween) {
            if (s.tween->Advance(budget)) return true;
            // A 0.3 second tween at 0.28 given 0.05 hands on 0.03, so a chain does not lose time
            // at frame borders.
            budget = s.tween->Leftover();
        } else if (s.callback) {
            s.callback();
            if (finished_) return false;  // the callback killed the sequence
        } else {
            intervalElapsed_ += budget;
            if (intervalElapsed_ < s.interval) return true;
            budget = intervalElapsed_ - s.interval;
            intervalElapsed_ = 0;
        }
        ++current_;
    }
    finished_ = completed_ = true;
    if (onComplete_) onComplete_();
    return false;
}

}  // namespace engine
