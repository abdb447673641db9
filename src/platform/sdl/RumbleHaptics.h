// RumbleHaptics: the game's vibrations as gamepad rumble. A light impact is short and weak, a
// medium one longer and stronger; nothing happens while disabled or with no gamepad.
#pragma once

#include "platform/Services.h"

namespace engine::sdl {

class Gamepads;

class RumbleHaptics : public Haptics {
public:
    explicit RumbleHaptics(Gamepads& pads) : pads_(pads) {}
    void Impact(HapticImpact impact) override;
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool Enabled() const override { return enabled_; }

    struct Pulse {
        float strength;
        unsigned milliseconds;
    };
    static Pulse PulseFor(HapticImpact impact);

private:
    Gamepads& pads_;
    bool enabled_ = true;
};

}  // namespace engine::sdl
