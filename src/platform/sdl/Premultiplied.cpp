// Copying pictures drawn over transparent pixels.
#include "platform/sdl/Premultiplied.h"

#include <algorithm>

namespace engine::sdl {

// Source color is added whole and the destination is scaled by one minus source alpha, in color
// and alpha alike, so coverage already multiplied in is not applied twice.
SDL_BlendMode PremultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

bool UsePremultipliedBlend(SDL_Texture* picture) {
    if (SDL_SetTextureBlendMode(picture, PremultipliedBlend()) == 0) return true;
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    return false;
}

// Reads the renderer's current target, so `target` must be bound and its draws finished; a second
// pass over the same pixels would divide them again.
void Unpremultiply(SDL_Renderer* renderer, SDL_Texture* target, const SDL_Rect& rect,
                   std::vector<Uint32>& scratch) {
    scratch.resize(static_cast<std::size_t>(rect.w) * static_cast<std::size_t>(rect.h));
    if (SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_ARGB8888, scratch.data(), rect.w * 4) != 0)
        return;
    for (Uint32& p : scratch) {
        const Uint32 a = p >> 24;
        if (a == 0) {
            p = 0;
        } else if (a < 255) {
            // Adding a / 2 rounds to nearest: alpha 128 with channel 64 gives (16320 + 64) / 128 =
            // 128. The cap keeps a channel larger than its alpha from spilling into the
            // neighbouring bits.
            auto channel = [a](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
            p = a << 24 | channel(p >> 16 & 0xff) << 16 | channel(p >> 8 & 0xff) << 8 | channel(p & 0xff);
        }
    }
    SDL_UpdateTexture(target, &rect, scratch.data(), rect.w * 4);
}

}  // namespace engine::sdl
