// One pixel of each drawing state, sent to the GPU process while the game starts.
#include "platform/web/DrawingWarmUp.h"

#include <GLES2/gl2.h>

#include <array>

#include "platform/sdl/Premultiplied.h"

namespace engine::web {

void WarmUpDrawing(SDL_Renderer* renderer, WarmUpInto into) {
    const std::array<SDL_BlendMode, 3> blends = {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND,
                                                 engine::sdl::PremultipliedBlend()};
    const std::array<SDL_ScaleMode, 2> scales = {SDL_ScaleModeNearest, SDL_ScaleModeLinear};
    // The game's textures are all ARGB8888: text sheets and the sky are uploaded, layers, sprites
    // and pictures are targets.
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 2, 2);
    SDL_Texture* picture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    SDL_Texture* sink = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1);
    const auto release = [&] {
        for (SDL_Texture* texture : {target, picture, sink})
            if (texture) SDL_DestroyTexture(texture);
    };
    if (!target || !picture || !sink) {
        release();
        return;
    }
    const Uint32 white = 0xffffffff;
    SDL_UpdateTexture(picture, nullptr, &white, 4);
    SDL_BlendMode drawBlend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &drawBlend);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    const SDL_Rect pixel = {0, 0, 1, 1};
    SDL_SetRenderTarget(renderer, into == WarmUpInto::Canvas ? nullptr : target);
    for (const SDL_BlendMode blend : blends) {
        SDL_SetRenderDrawBlendMode(renderer, blend);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderFillRect(renderer, &pixel);
        for (SDL_Texture* source : {picture, into == WarmUpInto::Canvas ? target : nullptr}) {
            if (!source) continue;
            SDL_SetTextureBlendMode(source, blend);
            for (const SDL_ScaleMode scale : scales) {
                SDL_SetTextureScaleMode(source, scale);
                SDL_RenderCopy(renderer, source, &pixel, &pixel);
            }
        }
    }
    // A flush while a render pass is open waits for that pass to end: moving to another target and
    // clearing it ends the pass without opening one, so that the flush sends everything now.
    SDL_SetRenderTarget(renderer, sink);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_RenderFlush(renderer);
    glFlush();
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, drawBlend);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    release();
}

}  // namespace engine::web
