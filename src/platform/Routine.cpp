// Wait conditions and the routine handle.
#include "platform/Routine.h"

#include "platform/App.h"
#include "platform/RoutineScheduler.h"

namespace engine {

WaitAwaiter WaitForSeconds(float seconds) {
    WaitCondition w;
    w.kind = WaitCondition::Kind::ScaledTime;
    w.until = App::Current().time().time + seconds;
    return {std::move(w)};
}

WaitAwaiter WaitForSecondsRealtime(float seconds) {
    WaitCondition w;
    w.kind = WaitCondition::Kind::RealTime;
    w.until = App::Current().time().realtime + seconds;
    return {std::move(w)};
}

// The predicate runs once in await_ready and then in each Step until it holds, so it should be
// cheap and whatever it refers to must outlive the wait.
WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    WaitCondition w;
    w.kind = WaitCondition::Kind::Predicate;
    w.predicate = std::move(predicate);
    return {std::move(w)};
}

WaitAwaiter NextFrame() { return {WaitCondition{WaitCondition::Kind::NextFrame, 0, {}, {}}}; }
WaitAwaiter WaitForEndOfFrame() { return {WaitCondition{WaitCondition::Kind::EndOfFrame, 0, {}, {}}}; }
WaitAwaiter WaitForFixedUpdate() { return {WaitCondition{WaitCondition::Kind::FixedStep, 0, {}, {}}}; }

// The condition shares ownership, so the tween object stays alive while awaited.
WaitAwaiter WaitForTween(std::shared_ptr<Tween> tween) {
    WaitCondition w;
    w.kind = WaitCondition::Kind::Tween;
    w.tween = std::move(tween);
    return {std::move(w)};
}

// An expired state means the scheduler has let the routine go. A routine that stopped itself
// already counts as not running, even before it suspends.
bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopRequested;
}

void RoutineHandle::Stop() {
    if (auto s = state_.lock()) App::Current().routines().Stop(*s);
}

}  // namespace engine
