// RecordingHand: a hand cursor for screen recordings. It follows the pointer, sitting a little
// below it, and plays a short press animation (shrink, press mark, release) on every press.
#pragma once

#include <optional>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Rendering.h"
#include "platform/Routine.h"

namespace quartet {

class RecordingHand : public engine::Component {
public:
    engine::RectTransform* rect = nullptr;
    std::optional<engine::RoutineHandle> clickRoutine;  // set once a press animation was started
    engine::Image* clickImage = nullptr;
    float clickedScale = 0.7f;
    float clickedWait = 0.1f;
    engine::Vec3 offset;
    float WaitDuration = 0;  // kept for the scenes that set it; the hand does not use it

    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    void FollowPointer();
    engine::Routine PressAnimation();
};

}  // namespace quartet
