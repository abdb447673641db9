// Asking an OpenGL renderer whether its window keeps its back buffer.
#include "platform/sdl/KeptBackBuffer.h"

#include <cstring>

namespace engine::sdl {

// Answers true for an "opengl" renderer on the x11 or offscreen driver whose GL renderer name
// begins with llvmpipe or softpipe, and false as soon as one of the checks fails.
bool GlBackBufferKept(SDL_Renderer* renderer) {
#ifdef __EMSCRIPTEN__
    (void)renderer;  // the page asks its canvas instead
    return false;
#else
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strcmp(info.name, "opengl") != 0)
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "offscreen") != 0)) return false;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    // glGetString answers for the current context, so its answer counts only when that context is
    // bound to this renderer's window.
    if (!window || !SDL_GL_GetCurrentContext() || SDL_GL_GetCurrentWindow() != window) return false;
    using GetString = const unsigned char*(SDLCALL*)(unsigned name);
    constexpr unsigned kRendererName = 0x1F01;  // GL_RENDERER
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kRendererName)) : nullptr;
    // Compares just the first 8 characters, since further details may follow the name.
    return name && (std::strncmp(name, "llvmpipe", 8) == 0 || std::strncmp(name, "softpipe", 8) == 0);
#endif
}

}  // namespace engine::sdl
