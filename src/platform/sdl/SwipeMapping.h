// SwipeMapping: which keys, gamepad buttons and stick pushes mean a swipe, and the drag that stands
// for one. Keys go by scancode, so WASD sits under the same fingers on every keyboard layout. The
// stick fires once when pushed past a threshold and re-arms only after it comes back near the
// centre, so holding it does not repeat.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/Math.h"
#include "platform/Swipe.h"

namespace engine::sdl {

using engine::Swipe;

std::optional<Swipe> SwipeForScancode(SDL_Scancode code);
std::optional<Swipe> SwipeForButton(SDL_GameControllerButton button);

// The synthetic drag: press at the centre of the reference frame, move this far, release.
inline constexpr float kSyntheticSwipeLength = 300;
Vec2 SwipeCentre();
Vec2 SwipeDelta(Swipe swipe);

class StickSwipe {
public:
    // Axis values in -1..1, SDL's sense (y grows downward). Returns a swipe on the push that
    // crosses the firing threshold.
    std::optional<Swipe> Update(float x, float y);

    static constexpr float kFire = 0.6f;
    static constexpr float kRearm = 0.3f;

private:
    bool armed_ = true;
};

}  // namespace engine::sdl
