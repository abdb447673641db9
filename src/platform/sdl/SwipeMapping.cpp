// Keys, buttons and stick pushes to swipes.
#include "platform/sdl/SwipeMapping.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

// Turns discrete keys, buttons and continuous stick positions into the same four swipes, and gives
// a swipe the drag that stands for it. The key and button lookups keep no state and yield nullopt
// for unmapped input. StickSwipe does keep state between updates, so one push yields one swipe.
// Drags count y upward while the stick counts it downward, so the signs for Up and Down differ
// between the two.
std::optional<Swipe> SwipeForScancode(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_A:
            return Swipe::Left;
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_W:
            return Swipe::Up;
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_D:
            return Swipe::Right;
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_S:
            return Swipe::Down;
        default:
            return std::nullopt;
    }
}

std::optional<Swipe> SwipeForButton(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Swipe::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Swipe::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Swipe::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Swipe::Down;
        default:
            return std::nullopt;
    }
}

Vec2 SwipeCentre() { return {540, 960}; }

// With a length of 300, Up from (540, 960) ends at (540, 1260).
Vec2 SwipeDelta(Swipe swipe) {
    switch (swipe) {
        case Swipe::Left:
            return {-kSyntheticSwipeLength, 0};
        case Swipe::Up:
            return {0, kSyntheticSwipeLength};
        case Swipe::Right:
            return {kSyntheticSwipeLength, 0};
        case Swipe::Down:
            return {0, -kSyntheticSwipeLength};
    }
    return {};
}

std::optional<Swipe> StickSwipe::Update(float x, float y) {
    float ax = std::fabs(x), ay = std::fabs(y);
    float push = std::max(ax, ay);
    if (!armed_) {
        // Re-arming yields no swipe itself: after a push to 0.7, 0.4 stays disarmed and 0.2
        // re-arms.
        if (push < kRearm) armed_ = true;
        return std::nullopt;
    }
    if (push < kFire) return std::nullopt;
    armed_ = false;
    // The stronger axis wins and a tie goes sideways: (-0.6, 0.6) is Left.
    if (ax >= ay) return x < 0 ? Swipe::Left : Swipe::Right;
    return y < 0 ? Swipe::Up : Swipe::Down;
}

}  // namespace engine::sdl
