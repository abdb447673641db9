// WindowBlend: straight-alpha pictures blended straight into the pixels of a window that SDL's
// software renderer draws into, with the very arithmetic of SDL's own blended copy between those
// formats, so the pixels come out as SDL_RenderCopy's would. SDL blends such a copy one pixel at a
// time; the same sums run here four pixels at a time (SSE2, which every x86-64 has), opaque runs
// are copied and transparent ones skipped.
#pragma once

#include <SDL.h>

namespace engine::sdl {

// A copy's color and alpha modulation (SDL_SetTextureColorMod, SDL_SetTextureAlphaMod).
struct Tint {
    Uint8 r = 255, g = 255, b = 255, a = 255;
    bool None() const { return (r & g & b & a) == 255; }
    Uint32 Packed() const { return Uint32{r} | Uint32{g} << 8 | Uint32{b} << 16 | Uint32{a} << 24; }
};

// The whole pixels SDL's software renderer puts a copy to `target` on: it cuts each fraction off.
inline SDL_Rect WholePixels(const SDL_FRect& target) {
    return {static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
            static_cast<int>(target.h)};
}

// Blends a w x h block of ARGB8888 pixels (straight colors) over RGB888 pixels; pitches in
// pixels. Untinted, per channel c = s * a / 256 + d * (255 - a) / 256 (each quotient whole), the
// alpha byte as a channel of 255; a = 255 copies the pixel, a = 0 leaves it. Tinted, SDL takes
// another way, all in quotients by 255: s and a are modulated, s multiplied by a, and
// c = s + (255 - a) * d / 255, the alpha byte 0.
void BlendPixels(const Uint32* from, int fromPitch, Uint32* to, int toPitch, int w, int h, Tint tint = {});
// The same one pixel at a time, as on targets without SSE2 (and to test against).
void BlendPixelsOneByOne(const Uint32* from, int fromPitch, Uint32* to, int toPitch, int w, int h,
                         Tint tint = {});

// Whether this renderer draws into a window's own RGB888 pixels, one pixel a window pixel, when
// its target is the window: SDL's software renderer on a window.
bool CanBlendIntoWindow(SDL_Renderer* renderer);
// Blends a picture (ARGB8888, straight colors, `pitch` pixels a row), tinted, over the window at
// `target` (its size is the picture's), inside the renderer's clip rectangle, after the draws queued
// before it. False, having drawn nothing, where the renderer cannot (CanBlendIntoWindow) or
// draws into a texture now.
bool BlendIntoWindow(SDL_Renderer* renderer, const Uint32* pixels, int pitch, const SDL_Rect& target,
                     Tint tint = {});

}  // namespace engine::sdl
