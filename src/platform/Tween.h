// Tweens: timed changes of a value, updated by the frame loop (TweenManager::Update) on the main
// thread. Promises the game relies on:
// - A tween takes its start value when it starts (its first update after any delay), so chained
//   tweens pick up where the previous one left the value.
// - A tween of duration 0 lands on its first update, never at the call.
// - Speed-based tweens take duration = distance / speed, measured when they start.
// - A completed tween lands exactly on its end value, then calls its completion callback.
// - Kill() stops a tween where it stands without completing it (no callback).
// - Tweens run on scaled time unless SetUpdate(true) makes them independent of the time scale.
// - A tween whose target object is destroyed ends quietly.
// Easings: Linear, OutQuad (the default), InQuad, InOutQuad, OutBack and InBack (overshoot 1.70158).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Math.h"

namespace engine {

enum class Ease { Linear, OutQuad, InQuad, InOutQuad, OutBack, InBack };
float Evaluate(Ease ease, float t);

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;

    TweenPtr SetEase(Ease e);
    TweenPtr SetDelay(float seconds);
    TweenPtr SetUpdate(bool independentOfTimeScale);
    TweenPtr SetSpeedBased(bool speedBased = true);
    TweenPtr OnComplete(std::function<void()> callback);
    TweenPtr SetTarget(const void* target);

    bool IsActive() const { return !finished_; }
    // Set once a sequence owns the tween: the manager leaves it to the sequence.
    bool IsNested() const { return nested_; }
    bool IsComplete() const { return completed_; }
    bool IndependentOfTimeScale() const { return unscaled_; }
    const void* Target() const { return target_; }
    float Duration() const { return duration_; }
    float Elapsed() const { return elapsed_; }
    // Stops where it stands; with complete = true, jumps to the end and calls back first.
    void Kill(bool complete = false);

    // Advances by dt seconds; returns false once finished (then Leftover() tells how much of the
    // last dt was not needed). Used by the manager and by sequences.
    virtual bool Advance(float dt);
    float Leftover() const { return elapsed_ > Span() ? elapsed_ - Span() : 0.0f; }
    // Total span including the delay; only known for speed-based tweens once they started.
    float Span() const { return delay_ + duration_; }

protected:
    Tween(float duration) : duration_(duration) {}
    virtual bool TargetAlive() const { return true; }
    virtual void Begin() {}
    virtual float Distance() const { return 0; }
    virtual void Apply(float t, float eased) = 0;

    friend class Sequence;
    float duration_;
    float delay_ = 0;
    float elapsed_ = 0;
    Ease ease_ = Ease::OutQuad;
    bool unscaled_ = false;
    bool speedBased_ = false;
    bool started_ = false;
    bool finished_ = false;
    bool completed_ = false;
    bool nested_ = false;
    const void* target_ = nullptr;
    std::function<void()> onComplete_;
};

// A tween defined by closures, with an optional liveness token of its target.
class FunctionTween final : public Tween {
public:
    FunctionTween(float duration, std::function<void()> begin,
                  std::function<void(float t, float eased)> apply, std::weak_ptr<void> life = {},
                  bool hasLife = false, std::function<float()> distance = {})
        : Tween(duration),
          begin_(std::move(begin)),
          apply_(std::move(apply)),
          distance_(std::move(distance)),
          life_(std::move(life)),
          hasLife_(hasLife) {}

protected:
    bool TargetAlive() const override { return !hasLife_ || !life_.expired(); }
    void Begin() override {
        if (begin_) begin_();
    }
    float Distance() const override { return distance_ ? distance_() : 0; }
    void Apply(float t, float eased) override { apply_(t, eased); }

private:
    std::function<void()> begin_;
    std::function<void(float, float)> apply_;
    std::function<float()> distance_;
    std::weak_ptr<void> life_;
    bool hasLife_;
};

// Plays its steps one after another: tweens, intervals and callbacks.
class Sequence final : public Tween {
public:
    Sequence() : Tween(0) { ease_ = Ease::Linear; }
    std::shared_ptr<Sequence> Append(TweenPtr tween);
    std::shared_ptr<Sequence> AppendInterval(float seconds);
    std::shared_ptr<Sequence> AppendCallback(std::function<void()> callback);

    bool Advance(float dt) override;

protected:
    void Apply(float, float) override {}

private:
    struct Step {
        TweenPtr tween;
        float interval = 0;
        std::function<void()> callback;
        bool done = false;
    };
    std::vector<Step> steps_;
    std::size_t current_ = 0;
    float intervalElapsed_ = 0;
};
using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace engine
