// RumbleHaptics: the game's vibrations as gamepad rumble. A light impact is short and weak, a
// medium one longer and stronger; nothing happens while disabled or with no gamepad.
#pragma once

#include <functional>

#include "platform/Services.h"

namespace engine::sdl {

class RumbleHaptics : public Haptics {
public:
    // rumble: shakes every gamepad plugged in (strength 0 to 1) for the given milliseconds.
    // present: whether a gamepad that can rumble is plugged in now; unset, none ever is.
    explicit RumbleHaptics(std::function<void(float strength, unsigned milliseconds)> rumble,
                           std::function<bool()> present = nullptr)
        : rumble_(std::move(rumble)), present_(std::move(present)) {}
    void Impact(HapticImpact impact) override;
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool Enabled() const override { return enabled_; }
    bool CanVibrate() const override { return present_ && present_(); }

    struct Pulse {
        float strength;
        unsigned milliseconds;
    };
    static Pulse PulseFor(HapticImpact impact);

private:
    std::function<void(float, unsigned)> rumble_;
    std::function<bool()> present_;
    bool enabled_ = true;
};

}  // namespace engine::sdl
