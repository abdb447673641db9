// The reference frame: the screen is laid out in 1080 x 1920 reference pixels (a phone held
// upright, y up), and every window or page fits this frame into itself.
#pragma once

#include "platform/Math.h"

namespace engine {

inline constexpr Vec2 kReferenceFrame{1080, 1920};
inline constexpr float kReferenceAspect = kReferenceFrame.x / kReferenceFrame.y;

}  // namespace engine
