// Gamepads: the game controllers plugged in, opened and closed as SDL reports them. Input reads
// their buttons and sticks through events; haptics rumbles them.
#pragma once

#include <SDL.h>

#include <map>

#include "platform/sdl/SwipeMapping.h"

namespace engine::sdl {

class Gamepads {
public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Handles SDL_CONTROLLERDEVICEADDED / REMOVED; returns whether the event was one of those.
    bool HandleDeviceEvent(const SDL_Event& event);
    // The stick state of one controller, for its swipes.
    StickSwipe& Stick(SDL_JoystickID id) { return pads_[id].stick; }
    void Rumble(float strength, Uint32 milliseconds);
    bool Any() const { return !pads_.empty(); }
    // Whether one of them can rumble.
    bool AnyRumbles() const;

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        StickSwipe stick;
    };
    std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace engine::sdl
