// Rumble pulses for haptic impacts.
#include "platform/sdl/RumbleHaptics.h"

namespace engine::sdl {

// Turns an impact into a strength and a duration through PulseFor, then passes both to the stored
// callback when enabled.
RumbleHaptics::Pulse RumbleHaptics::PulseFor(HapticImpact impact) {
    return impact == HapticImpact::Light ? Pulse{0.25f, 40} : Pulse{0.6f, 90};
}

void RumbleHaptics::Impact(HapticImpact impact) {
    if (!enabled_ || !rumble_) return;
    Pulse p = PulseFor(impact);
    rumble_(p.strength, p.milliseconds);
}

}  // namespace engine::sdl
