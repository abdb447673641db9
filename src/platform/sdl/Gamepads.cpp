// Opening, closing and rumbling game controllers.
#include "platform/sdl/Gamepads.h"

#include <algorithm>

namespace engine::sdl {

// Keeps the connected controllers open in pads_, keyed by SDL's instance id, and closes each when
// SDL reports it gone or when the object is destroyed. Device events add and remove entries, and
// rumbling walks them. Stick can create an entry before a controller has been opened for it, hence
// the null checks.
Gamepads::~Gamepads() {
    for (auto& [id, pad] : pads_)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
}

bool Gamepads::HandleDeviceEvent(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which)) {
            // An added event carries a device index but a removed one carries the instance id, so
            // the map is keyed by the latter.
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            Pad& pad = pads_[id];
            if (pad.controller && pad.controller != c) SDL_GameControllerClose(pad.controller);
            pad.controller = c;
        }
        return true;
    }
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        auto it = pads_.find(event.cdevice.which);
        if (it != pads_.end()) {
            if (it->second.controller) SDL_GameControllerClose(it->second.controller);
            pads_.erase(it);
        }
        return true;
    }
    return false;
}

bool Gamepads::AnyRumbles() const {
    for (const auto& [id, pad] : pads_)
        if (pad.controller && SDL_GameControllerHasRumble(pad.controller)) return true;
    return false;
}

void Gamepads::Rumble(float strength, Uint32 milliseconds) {
    // A strength of 0.5 becomes 32767, sent to both motors.
    auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    for (auto& [id, pad] : pads_)
        if (pad.controller) SDL_GameControllerRumble(pad.controller, level, level, milliseconds);
}

}  // namespace engine::sdl
