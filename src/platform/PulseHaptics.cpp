// Impacts as vibration pulses.
#include "platform/PulseHaptics.h"

namespace engine {

int PulseHaptics::MillisecondsFor(HapticImpact impact) { return impact == HapticImpact::Light ? 10 : 25; }

void PulseHaptics::Impact(HapticImpact impact) {
    if (enabled_ && vibrate_) vibrate_(MillisecondsFor(impact));
}

}  // namespace engine
