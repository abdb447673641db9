// VectorSprites: the game's icons drawn as feathered shapes, so they stay crisp at any size:
// "coin", "gear", "hand" (one extended finger), "restart", "check-on", "check-off", "close" and
// "level". Each is drawn centred in a box with its own palette multiplied by the image's color.
#pragma once

#include <string>

#include "platform/Math.h"
#include "platform/sdl/ShapeBatch.h"

namespace engine::sdl {

// A square box in window pixels: centre, side, and a turn in radians (counter-clockwise).
struct SpriteBox {
    Vec2 centre;
    float side = 0;
    float turn = 0;
};

// False when the name is not one of the built-in sprites (the caller draws a plain shape).
bool DrawSprite(ShapeBatch& batch, const std::string& name, const SpriteBox& box, Color tint);
bool IsBuiltInSprite(const std::string& name);

}  // namespace engine::sdl
