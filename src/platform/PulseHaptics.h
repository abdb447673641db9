// PulseHaptics: the game's impacts as vibration pulses of a fixed length, for devices that can
// only buzz for a while (a phone through navigator.vibrate). Light is about 10 ms, medium about
// 25 ms; nothing is sent while the vibration switch is off or when there is no vibrator.
#pragma once

#include <functional>

#include "platform/Services.h"

namespace engine {

class PulseHaptics : public Haptics {
public:
    // vibrate: starts a pulse of the given milliseconds; empty when the device has none.
    explicit PulseHaptics(std::function<void(int)> vibrate) : vibrate_(std::move(vibrate)) {}

    void Impact(HapticImpact impact) override;
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool Enabled() const override { return enabled_; }
    bool CanVibrate() const override { return static_cast<bool>(vibrate_); }

    static int MillisecondsFor(HapticImpact impact);

private:
    std::function<void(int)> vibrate_;
    bool enabled_ = true;
};

}  // namespace engine
