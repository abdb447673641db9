// Owns every running routine and resumes each when its wait condition holds. The frame loop calls
// Step() once per frame for frame, time and predicate waits, AfterFixedStep() after each physics
// step and EndOfFrame() after drawing. Routines resume in the order they were started; a routine
// that suspends during a step is looked at again in the next step, never twice in one.
#pragma once

#include <memory>
#include <vector>

#include "platform/Routine.h"

namespace engine {

struct RoutineState {
    Routine::Handle handle;
    std::weak_ptr<void> ownerLife;
    Component* owner = nullptr;
    bool running = false;  // inside resume()
    bool finished = false;
    bool stopRequested = false;
    ~RoutineState();
};

struct TimeState;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time) : time_(time) {}
    ~RoutineScheduler();

    std::shared_ptr<RoutineState> Start(Routine routine, Component* owner);
    void Stop(RoutineState& state);
    void StopAllOf(const Component* owner);

    void Step();
    void AfterFixedStep();
    void EndOfFrame();
    std::size_t Count() const { return routines_.size(); }

private:
    bool Ready(const WaitCondition& w, bool fixedStep, bool endOfFrame) const;
    void Resume(const std::shared_ptr<RoutineState>& s);
    void Pass(bool fixedStep, bool endOfFrame);
    void Sweep();

    const TimeState& time_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace engine
