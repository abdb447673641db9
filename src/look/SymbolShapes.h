// SymbolShapes: the small marks that tell the nine jelly colors apart without color (circle, star,
// heart, diamond, moon, triangle, square, drop, plus), drawn upright as feathered shapes in window
// pixels, so they stay crisp at any size.
#pragma once

#include <string>

#include "look/EngineNames.h"
#include "platform/Math.h"
#include "platform/sdl/ShapeBatch.h"

namespace quartet::look {

// Draws the symbol `name` centred on `centre` (window pixels, y down), `radius` pixels from the
// centre to its farthest point. Returns false for a name it does not know (nothing is drawn).
bool PaintSymbol(ShapeBatch& batch, const std::string& name, Vec2 centre, float radius, Color ink);

// The ink that reads on a body of color `body`: dark on light colors, white on dark ones.
Color SymbolInkFor(Color body);

}  // namespace quartet::look
