// Blending pictures straight into the software renderer's window pixels.
#include "platform/sdl/WindowBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::sdl {

namespace {

// Both products are cut down to whole numbers apart, so the sum stays at 254 or below and cannot
// carry into the next channel. With a = 128, a source channel of 200 over 100 gives 100 + 49 =
// 149.
Uint32 BlendPixel(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    // The two ends need their own returns, as the shift divides by 256 and not 255: at a = 255 a
    // source channel of 200 would come out as 199, and at a = 0 the window's 100 would fade to 99.
    if (a == 0) return d;
    if (a == 255) return s;
    // The alpha byte blends as a channel of 255.
    s |= 0xff000000u;
    Uint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const Uint32 sc = s >> shift & 0xff, dc = d >> shift & 0xff;
        out |= ((sc * a >> 8) + (dc * (255 - a) >> 8)) << shift;
    }
    return out;
}

// The order of the divisions matters, as each drops its fraction and TintedRow repeats them step
// by step. A channel of 200 with mod 128 becomes 100, at a = 128 then 50, and over a window
// channel of 100 it ends as 50 + 49 = 99.
Uint32 TintedPixel(Uint32 s, Uint32 d, Tint tint) {
    const Uint32 a = (s >> 24) * tint.a / 255;
    auto channel = [&](int shift, Uint32 mod) {
        const Uint32 c = (s >> shift & 0xff) * mod / 255 * a / 255;
        return (c + (255 - a) * (d >> shift & 0xff) / 255) << shift;
    };
    return channel(16, tint.r) | channel(8, tint.g) | channel(0, tint.b);
}

void TintedRow(const Uint32* from, Uint32* to, int w, Tint tint) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), full = _mm_set1_epi16(255),
                  colors = _mm_set1_epi32(0x00ffffff);
    // Lanes are listed from the highest down, so blue lands in lane 0 and alpha in lane 3, the
    // order in which ARGB8888 pixels unpack from little-endian memory.
    const __m128i mod = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    // x / 255 for x up to 255 * 255, whole, without dividing.
    auto by255 = [&](__m128i v) {
        // For v = 510 this makes 511, then 511 + 1 = 512, and 512 / 256 = 2. The largest input,
        // 65025, reaches 65280 on the way, which still fits an unsigned 16-bit lane.
        v = _mm_add_epi16(v, one);
        return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    };
    auto blend2 = [&](__m128i s, __m128i d) {
        const __m128i t = by255(_mm_mullo_epi16(s, mod));
        // Copies lane 3 of each pixel, the alpha already modulated by the tint, over all four of
        // its lanes, so it multiplies the colors as in TintedPixel.
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, 0xff), 0xff);
        const __m128i c = by255(_mm_mullo_epi16(t, a));
        return _mm_add_epi16(c, by255(_mm_mullo_epi16(d, _mm_xor_si128(a, full))));
    };
    // Whole groups of four run here and x carries on into the plain loop below: with w = 10,
    // pixels 0 to 7 are done here and 8 and 9 there. Both must give equal results, or a seam would
    // show at the right edge of a picture.
    for (; x + 4 <= w; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + x));
        __m128i out;
        // Looks at the picture's own alpha, before the tint, and holds when all four pixels are
        // clear. A mixed group takes the full sum, which leaves the colors under a clear pixel as
        // they were.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == 0xffff)
            out = d;  // clear: only the alpha byte goes
        else
            out = _mm_packus_epi16(blend2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                   blend2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_and_si128(out, colors));
    }
#endif
    for (; x < w; ++x) to[x] = TintedPixel(from[x], to[x], tint);
}

// Gives the same pixels as BlendPixel, so a change to the arithmetic of one has to be made in the
// other.
void BlendRow(const Uint32* from, Uint32* to, int w) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(255),
                  alphaByte = _mm_set1_epi32(~0x00ffffff), full = _mm_set1_epi16(255);
    // Two pixels widened to 16-bit channels: s * a / 256 + d * (255 - a) / 256.
    auto blend2 = [&](__m128i s, __m128i sWithAlpha, __m128i d) {
        // Alpha is taken from s and not from sWithAlpha, whose alpha byte has been raised to 255
        // for blending as a channel.
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
        const __m128i left = _mm_srli_epi16(_mm_mullo_epi16(sWithAlpha, a), 8);
        // Flipping the low eight bits of a gives 255 - a. The products reach 65025, past the
        // signed 16-bit range, so the shift has to be the logical one.
        const __m128i right = _mm_srli_epi16(_mm_mullo_epi16(d, _mm_xor_si128(a, full)), 8);
        return _mm_add_epi16(left, right);
    };
    for (; x + 4 <= w; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        const __m128i alpha = _mm_srli_epi32(s, 24);
        const __m128i isOpaque = _mm_cmpeq_epi32(alpha, opaque), isClear = _mm_cmpeq_epi32(alpha, zero);
        if (_mm_movemask_epi8(isOpaque) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), s);
            continue;
        }
        if (_mm_movemask_epi8(isClear) == 0xffff) continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + x));
        const __m128i sa = _mm_or_si128(s, alphaByte);
        const __m128i low =
            blend2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(sa, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i high =
            blend2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(sa, zero), _mm_unpackhi_epi8(d, zero));
        __m128i out = _mm_packus_epi16(low, high);
        // In a mixed group the sum has also run over opaque and clear pixels and darkened them by
        // its rounding. The masks put the exact source or window pixel back, as BlendPixel's early
        // returns do.
        out = _mm_or_si128(_mm_and_si128(isOpaque, s), _mm_andnot_si128(isOpaque, out));
        out = _mm_or_si128(_mm_and_si128(isClear, d), _mm_andnot_si128(isClear, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), out);
    }
#endif
    for (; x < w; ++x) to[x] = BlendPixel(from[x], to[x]);
}

}  // namespace

void BlendPixels(const Uint32* from, int fromPitch, Uint32* to, int toPitch, int w, int h, Tint tint) {
    const bool tinted = !tint.None();
    for (int y = 0; y < h; ++y) {
        // The row offset is widened before the multiplication, so that a large picture cannot
        // overflow an int.
        const Uint32* source = from + static_cast<std::ptrdiff_t>(y) * fromPitch;
        Uint32* target = to + static_cast<std::ptrdiff_t>(y) * toPitch;
#if defined(__SSE2__)
        // A picture's rows are short and far apart in memory, too short for the processor to see
        // them coming: each row asks for the one a few rows below, of both images. That halves the
        // time of a board's worth of pictures over a 2160-pixel-wide window.
        constexpr int kRowsAhead = 4;
        // The last four rows ask for nothing, which keeps the pointers below from being formed
        // past the end of either image.
        if (y + kRowsAhead < h) {
            const char* f =
                reinterpret_cast<const char*>(source + kRowsAhead * static_cast<std::ptrdiff_t>(fromPitch));
            const char* t =
                reinterpret_cast<const char*>(target + kRowsAhead * static_cast<std::ptrdiff_t>(toPitch));
            for (int byte = 0; byte < w * 4; byte += 64) {
                _mm_prefetch(f + byte, _MM_HINT_T0);
                _mm_prefetch(t + byte, _MM_HINT_T0);
            }
        }
#endif
        if (tinted)
            TintedRow(source, target, w, tint);
        else
            BlendRow(source, target, w);
    }
}

void BlendPixelsOneByOne(const Uint32* from, int fromPitch, Uint32* to, int toPitch, int w, int h,
                         Tint tint) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint32& d = to[static_cast<std::ptrdiff_t>(y) * toPitch + x];
            const Uint32 s = from[static_cast<std::ptrdiff_t>(y) * fromPitch + x];
            d = tint.None() ? BlendPixel(s, d) : TintedPixel(s, d, tint);
        }
}

namespace {

// The window's own surface, or null as soon as one condition fails. Scale 1 and a viewport at the
// origin are required because BlendIntoWindow uses target and clip coordinates directly as pixel
// positions in this surface.
SDL_Surface* WindowPixels(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    float sx = 0, sy = 0;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    if (!window || sx != 1 || sy != 1 || viewport.x != 0 || viewport.y != 0) return nullptr;
    // The surface the software renderer draws a window into is the window's own.
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    // The pitch is counted in bytes here and divided by 4 later, so it must be a whole number of
    // pixels.
    if (!surface || surface->format->format != SDL_PIXELFORMAT_RGB888 || surface->pitch % 4 != 0)
        return nullptr;
    return surface;
}

}  // namespace

// The answer holds for the scale and viewport set at the moment of the call, so BlendIntoWindow
// checks again each time.
bool CanBlendIntoWindow(SDL_Renderer* renderer) { return WindowPixels(renderer) != nullptr; }

bool BlendIntoWindow(SDL_Renderer* renderer, const Uint32* pixels, int pitch, const SDL_Rect& target,
                     Tint tint) {
    SDL_Surface* surface = SDL_GetRenderTarget(renderer) ? nullptr : WindowPixels(renderer);
    if (!surface) return false;
    SDL_Rect area{0, 0, surface->w, surface->h};
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer, &clip);
        // Nothing visible counts as done: a false here would send the caller off to draw a picture
        // that is clipped away anyway.
        if (!SDL_IntersectRect(&area, &clip, &area)) return true;
    }
    SDL_Rect put{};
    if (!SDL_IntersectRect(&area, &target, &put)) return true;
    // What was drawn before lands first.
    SDL_RenderFlush(renderer);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    const int toPitch = surface->pitch / 4;
    Uint32* to = static_cast<Uint32*>(surface->pixels) + static_cast<std::ptrdiff_t>(put.y) * toPitch + put.x;
    // Skips the part of the picture cut off at the left and top. A target at x = -10 and 50 wide
    // gives put.x = 0 and put.w = 40, and reading starts 10 pixels into each row.
    const Uint32* from = pixels + static_cast<std::ptrdiff_t>(put.y - target.y) * pitch + (put.x - target.x);
    BlendPixels(from, pitch, to, toPitch, put.w, put.h, tint);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

}  // namespace engine::sdl
