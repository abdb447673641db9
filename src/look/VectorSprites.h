// VectorSprites: the game's icons drawn as feathered shapes, so they stay crisp at any size:
// "coin", "gear", "hand" (one extended finger), "restart", "check-on", "check-off", "close" and
// "level". Each is drawn centred in a box with its own palette multiplied by the image's color.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "look/EngineNames.h"
#include "platform/Math.h"
#include "platform/sdl/Painters.h"
#include "platform/sdl/ShapeBatch.h"

namespace quartet::look {

// False when the name is not one of the built-in sprites (the caller draws a plain shape).
// `flush` draws what the batch holds; sprites built of layers call it between them, so that a
// lower layer's soft edge never shows through an upper layer.
bool DrawSprite(ShapeBatch& batch, const std::string& name, const SpriteBox& box, Color tint,
                const std::function<void()>& flush);
bool IsBuiltInSprite(const std::string& name);
// The names of the built-in sprites, in catalogue order.
std::vector<std::string> BuiltInSprites();

}  // namespace quartet::look
