// SDL's dummy video driver with the software renderer, for the tests' windows that are never
// shown: it lasts as long as the object does.
#pragma once

#include <SDL.h>

struct DummyVideo {
    DummyVideo() {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint("SDL_VIDEODRIVER", "dummy");
        ok = SDL_VideoInit("dummy") == 0;
    }
    ~DummyVideo() {
        if (ok) SDL_VideoQuit();
    }
    DummyVideo(const DummyVideo&) = delete;
    DummyVideo& operator=(const DummyVideo&) = delete;
    bool ok = false;
};
