// Pictures drawn over transparent pixels: what they hold is each color already multiplied by its
// coverage, so they are copied with a blend that takes colors so where the renderer has one
// (OpenGL), and otherwise divided back to straight colors once made (the software renderer).
#pragma once

#include <SDL.h>

#include <vector>

namespace engine::sdl {

// The blend that takes colors already multiplied by their coverage.
SDL_BlendMode PremultipliedBlend();

// Sets the blend a picture is copied with; true when it is the premultiplied one, false when the
// renderer blends only straight colors (the picture must then be Unpremultiply'd once drawn).
bool UsePremultipliedBlend(SDL_Texture* picture);

// Divides the colors of a rectangle of the renderer's target texture by their alpha. `scratch`
// keeps its buffer from call to call.
void Unpremultiply(SDL_Renderer* renderer, SDL_Texture* target, const SDL_Rect& rect,
                   std::vector<Uint32>& scratch);

}  // namespace engine::sdl
