// SDL's video on one driver, for the tests' windows that are never shown: it lasts as long as the
// object does. DummyVideo is the dummy driver with the software renderer.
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
