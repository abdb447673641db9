// Letterbox: fits the reference frame (kReferenceFrame, y up) into a window of any size (pixels, y down),
// centred, keeping its aspect, and maps points both ways. Input uses the inverse so that a swipe of
// 100 reference pixels is the same share of the screen at every window size.
#pragma once

#include "platform/Math.h"
#include "platform/ReferenceFrame.h"

namespace engine::sdl {

class Letterbox {
public:
    Letterbox() = default;
    Letterbox(Vec2 windowPixels, Vec2 referenceSize = kReferenceFrame);

    // Window pixels per reference pixel.
    float Scale() const { return scale_; }
    // Lower-left corner of the reference frame in window pixels (top-left origin, so this is the
    // top margin's and left margin's size).
    Vec2 Offset() const { return offset_; }
    Vec2 WindowSize() const { return window_; }
    Vec2 ReferenceSize() const { return reference_; }

    Vec2 ToWindow(Vec2 reference) const {
        return {offset_.x + reference.x * scale_, offset_.y + (reference_.y - reference.y) * scale_};
    }
    Vec2 ToReference(Vec2 window) const {
        if (scale_ <= 0) return {};
        return {(window.x - offset_.x) / scale_, reference_.y - (window.y - offset_.y) / scale_};
    }

private:
    Vec2 window_;
    Vec2 reference_ = kReferenceFrame;
    float scale_ = 0;
    Vec2 offset_;
};

}  // namespace engine::sdl
