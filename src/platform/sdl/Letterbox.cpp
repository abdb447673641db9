// Fitting the reference frame into the window.
#include "platform/sdl/Letterbox.h"

#include <algorithm>

namespace engine::sdl {

// Scales the reference frame by the tighter axis and centres it; a size that is not positive
// leaves the scale at 0, which ToReference checks for.
Letterbox::Letterbox(Vec2 windowPixels, Vec2 referenceSize)
    : window_(windowPixels), reference_(referenceSize) {
    if (window_.x <= 0 || window_.y <= 0 || reference_.x <= 0 || reference_.y <= 0) return;
    scale_ = std::min(window_.x / reference_.x, window_.y / reference_.y);
    // A 1000 x 1000 window and a 500 x 1000 reference give scale 1 and offset (250, 0).
    offset_ = {(window_.x - reference_.x * scale_) / 2, (window_.y - reference_.y * scale_) / 2};
}

}  // namespace engine::sdl
