#include "platform/sdl/TargetTexture.h"

#include <cstring>

namespace engine::sdl {

#ifndef __EMSCRIPTEN__
namespace {

// glFramebufferTexture2D and its EXT form, with the values of the enums both share.
using AttachTexture = void(SDLCALL*)(unsigned target, unsigned attachment, unsigned textarget,
                                     unsigned texture, int level);
constexpr unsigned kFramebuffer = 0x8D40, kColorAttachment0 = 0x8CE0, kTexture2d = 0x0DE1;

AttachTexture AttachFunction(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return nullptr;
    // The name of the function each renderer draws into its textures with.
    const char* name = !std::strcmp(info.name, "opengl")      ? "glFramebufferTexture2DEXT"
                       : !std::strcmp(info.name, "opengles2") ? "glFramebufferTexture2D"
                                                              : nullptr;
    return name ? reinterpret_cast<AttachTexture>(SDL_GL_GetProcAddress(name)) : nullptr;
}

}  // namespace
#endif

void DestroyTargetTexture(SDL_Renderer* renderer, SDL_Texture* texture) {
    if (!texture) return;
#ifdef __EMSCRIPTEN__
    (void)renderer;  // the page's WebGL is left as it was: not measured there
#else
    if (AttachTexture attach = AttachFunction(renderer)) {
        // Made the target, the texture's framebuffer is bound with it attached: detach it there.
        SDL_Texture* was = SDL_GetRenderTarget(renderer);
        if (SDL_SetRenderTarget(renderer, texture) == 0) {
            attach(kFramebuffer, kColorAttachment0, kTexture2d, 0, 0);
            SDL_SetRenderTarget(renderer, was == texture ? nullptr : was);
        }
    }
#endif
    SDL_DestroyTexture(texture);
}

}  // namespace engine::sdl
