// navigator.vibrate for the game's impacts.
#include "platform/web/BrowserHaptics.h"

#include <emscripten.h>

#include "platform/PulseHaptics.h"

namespace engine::web {

namespace {

// clang-format off
EM_JS(int, quartet_can_vibrate, (), { return typeof navigator.vibrate === "function" ? 1 : 0; });
// clang-format on

// clang-format off
EM_JS(void, quartet_vibrate, (int milliseconds), {
    // A page not yet touched may not vibrate; the browser says no and that is all.
    try { navigator.vibrate(milliseconds); } catch (e) {}
});
// clang-format on

}  // namespace

std::unique_ptr<Haptics> OpenBrowserHaptics() {
    if (!quartet_can_vibrate()) return std::make_unique<PulseHaptics>(nullptr);
    return std::make_unique<PulseHaptics>([](int milliseconds) { quartet_vibrate(milliseconds); });
}

}  // namespace engine::web
