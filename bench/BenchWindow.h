// A hidden SDL window and renderer for the drawing benchmarks: SDL's software renderer on the
// dummy video driver, or the OpenGL renderer (Mesa's llvmpipe) on the offscreen driver.
#pragma once

#include <SDL.h>

#include <ctime>
#include <memory>

namespace quartet::bench {

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_VideoQuit();
    }
};

inline std::unique_ptr<Window> OpenWindow(const char* driver, const char* renderDriver, Uint32 windowFlags,
                                          int w, int h, bool shown = false) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderDriver);
    SDL_SetHint("SDL_VIDEODRIVER", driver);  // the dummy driver only offers itself when named
    if (SDL_VideoInit(driver) != 0) return nullptr;
    auto window = std::make_unique<Window>();
    window->window = SDL_CreateWindow("bench", 0, 0, w, h, (shown ? 0 : SDL_WINDOW_HIDDEN) | windowFlags);
    if (window->window) window->renderer = SDL_CreateRenderer(window->window, -1, 0);
    if (!window->renderer) return nullptr;
    return window;
}

inline std::unique_ptr<Window> OpenSoftwareWindow(int w, int h) {
    return OpenWindow("dummy", "software", 0, w, h);
}
inline std::unique_ptr<Window> OpenGlWindow(int w, int h) {
    return OpenWindow("offscreen", "opengl", SDL_WINDOW_OPENGL, w, h);
}

// CPU seconds of the calling thread.
inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Wall seconds of the monotonic clock.
inline double WallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace quartet::bench
