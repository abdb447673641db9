// SDL's video on one driver, for the tests' windows that are never shown: it lasts as long as the
// object does. DummyVideo is the dummy driver with the software renderer. WindowPair: two such
// windows to compare, each with its renderer.
#pragma once

#include <SDL.h>

struct TestVideo {
    TestVideo(const char* videoDriver, const char* renderDriver) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderDriver);
        SDL_SetHint("SDL_VIDEODRIVER", videoDriver);
        ok = SDL_VideoInit(videoDriver) == 0;
    }
    ~TestVideo() {
        if (ok) SDL_VideoQuit();
    }
    TestVideo(const TestVideo&) = delete;
    TestVideo& operator=(const TestVideo&) = delete;
    bool ok = false;
};

struct DummyVideo : TestVideo {
    DummyVideo() : TestVideo("dummy", "software") {}
};

// Two hidden windows of the video driver in use, each with its renderer (the second made last, so
// an OpenGL one's context is the current one); gone with the object, whatever a test asserts first.
struct WindowPair {
    WindowPair(int w, int h, Uint32 flags = 0) {
        for (int i = 0; i < 2; ++i) {
            windows[i] = SDL_CreateWindow("test", 0, 0, w, h, flags | SDL_WINDOW_HIDDEN);
            if (windows[i]) renderers[i] = SDL_CreateRenderer(windows[i], -1, 0);
        }
    }
    ~WindowPair() {
        for (int i = 0; i < 2; ++i) {
            if (renderers[i]) SDL_DestroyRenderer(renderers[i]);
            if (windows[i]) SDL_DestroyWindow(windows[i]);
        }
    }
    WindowPair(const WindowPair&) = delete;
    WindowPair& operator=(const WindowPair&) = delete;
    bool ok() const { return renderers[0] && renderers[1]; }
    SDL_Window* windows[2] = {};
    SDL_Renderer* renderers[2] = {};
};
