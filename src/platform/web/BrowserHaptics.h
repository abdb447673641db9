// The browser's vibration: navigator.vibrate pulses of about 10 ms (light) and 25 ms (medium),
// honouring the vibration switch (PulseHaptics). A browser without it (desktop Safari, Firefox on a
// computer) feels nothing.
#pragma once

#include <memory>

#include "platform/Services.h"

namespace engine::web {

std::unique_ptr<Haptics> OpenBrowserHaptics();

}  // namespace engine::web
