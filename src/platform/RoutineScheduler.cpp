// Resumes routines whose waits are over; ends those whose owner is gone.
#include "platform/RoutineScheduler.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/TimeState.h"
#include "platform/Tween.h"

namespace engine {

namespace {
// Frame times are sums of float steps: allow for their rounding when a wait is due.
constexpr double kTimeSlack = 1e-5;
}  // namespace

// Stop, Resume and Sweep clear the handle after destroying it, so the frame is not destroyed
// twice.
RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

RoutineScheduler::~RoutineScheduler() {
    // Destroy frames while the scheduler still exists: their locals may refer to it.
    auto all = std::move(routines_);
    // The frames go while routines_ is already empty, so a local's destructor that calls back into
    // the scheduler does not walk a list being torn down.
    all.clear();
}

std::shared_ptr<RoutineState> RoutineScheduler::Start(Routine routine, Component* owner) {
    auto s = std::make_shared<RoutineState>();
    // Takes the frame over from the Routine, whose destructor would otherwise destroy it on
    // return.
    s->handle = routine.Release();
    s->owner = owner;
    if (owner) s->ownerLife = owner->LifeToken();
    if (!s->handle) return s;
    // Listed before the first resume so that StopAllOf, called from the routine's opening part,
    // can find it.
    routines_.push_back(s);
    Resume(s);
    return s;
}

void RoutineScheduler::Stop(RoutineState& state) {
    state.stopRequested = true;
    // A coroutine may only be destroyed while suspended. One that stops itself is just marked
    // here, and Resume destroys it once control comes back.
    if (!state.running && state.handle) {
        state.handle.destroy();
        state.handle = {};
        state.finished = true;
    }
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    // Entries stay in the list until Sweep, so Stop does not disturb this loop.
    for (auto& s : routines_)
        if (s->owner == owner) Stop(*s);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
    if (s->finished || s->stopRequested || !s->handle) return;
    // Drops the old condition, and with it any tween or captured state, before the body runs; the
    // next co_await stores a new one.
    s->handle.promise().wait = {};
    s->running = true;
    s->handle.resume();
    s->running = false;
    // The final suspend keeps a completed frame alive, so it has to be destroyed here.
    if (s->handle.done() || s->stopRequested) {
        s->handle.destroy();
        s->handle = {};
        s->finished = true;
    }
}

bool RoutineScheduler::Ready(const WaitCondition& w, bool fixedStep, bool endOfFrame) const {
    using K = WaitCondition::Kind;
    // The fixed-step and end-of-frame passes each wake only their own kind; all other kinds wait
    // for Step.
    if (fixedStep) return w.kind == K::FixedStep;
    if (endOfFrame) return w.kind == K::EndOfFrame;
    switch (w.kind) {
        case K::None:
        case K::NextFrame:
            return true;
        case K::ScaledTime:
            // With a target of 10.2, a summed time of 10.199995 counts as due, instead of waiting
            // one more frame.
            return time_.time + kTimeSlack >= w.until;
        case K::RealTime:
            return time_.realtime + kTimeSlack >= w.until;
        case K::Predicate:
            return w.predicate();
        case K::Tween:
            return !w.tween || !w.tween->IsActive();
        case K::EndOfFrame:
        case K::FixedStep:
            return false;
    }
    return false;
}

void RoutineScheduler::Pass(bool fixedStep, bool endOfFrame) {
    // Routines started during the pass already ran to their first wait; they wait for the next.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A copy, not a reference: resuming may start another routine, and the push_back can
        // reallocate the vector.
        auto s = routines_[i];
        if (s->finished || s->stopRequested) continue;
        // The life token is tested first, because the owner pointer may dangle once it has
        // expired.
        if (s->owner && (s->ownerLife.expired() || s->owner->IsDestroyed())) {
            Stop(*s);
            continue;
        }
        if (Ready(s->handle.promise().wait, fixedStep, endOfFrame)) Resume(s);
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    // Removal keeps the remaining entries in order, which is what makes routines resume in the
    // order they were started.
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) {
        if (s->stopRequested && !s->running && s->handle) {
            s->handle.destroy();
            s->handle = {};
            s->finished = true;
        }
        return s->finished;
    });
}

void RoutineScheduler::Step() { Pass(false, false); }
void RoutineScheduler::AfterFixedStep() { Pass(true, false); }
void RoutineScheduler::EndOfFrame() { Pass(false, true); }

}  // namespace engine
