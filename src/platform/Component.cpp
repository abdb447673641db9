// Routine starting and stopping on behalf of a component.
#include "platform/Component.h"

#include "platform/App.h"
#include "platform/GameObject.h"

namespace engine {

RoutineHandle Component::StartRoutine(Routine routine) {
    // Like a deactivated object, a destroyed or inactive one cannot run routines.
    if (destroyed_ || !owner_ || owner_->IsDestroyed() || !owner_->activeInHierarchy()) return {};
    return RoutineHandle(App::Current().routines().Start(std::move(routine), this));
}

void Component::OnUpdate() { updates_ = false; }

void Component::StopRoutine(RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllRoutines() { App::Current().routines().StopAllOf(this); }

}  // namespace engine
