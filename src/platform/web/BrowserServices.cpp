// Vibration, analytics lines and the audio unlock through the page's JavaScript.
#include "platform/web/BrowserServices.h"

#include <emscripten.h>

#include "platform/PulseHaptics.h"

namespace engine::web {

namespace {

// Connects haptics, analytics and audio to the page's JavaScript through EM_JS functions.
// Vibration support is tested once, when haptics are opened, and decides between a real pulse
// callback and a null one. An analytics event is recorded by the base class first, then sent as a
// JSON line to the page. The audio unlock works on its own through gesture listeners.
EM_JS(int, quartet_can_vibrate, (), { return typeof navigator.vibrate === "function" ? 1 : 0; });

EM_JS(void, quartet_vibrate, (int milliseconds), {
    // A page not yet touched may not vibrate; the browser says no and that is all.
    try { navigator.vibrate(milliseconds); } catch (e) {}
});

// The array lives on window and is created by the first line sent. At a ringSize of 256, the 257th
// line pushes out the oldest.
EM_JS(void, quartet_analytics_line, (const char* line, int ringSize), {
    const text = UTF8ToString(line);
    console.log(text);
    const ring = window.quartetAnalytics || (window.quartetAnalytics = []);
    ring.push(text);
    if (ring.length > ringSize) ring.splice(0, ring.length - ringSize);
});

EM_JS(void, quartet_unlock_audio, (), {
    const gestures = ["touchend", "pointerup", "mousedown", "keydown"];
    function unlock() {
        const context = Module["SDL2"] && Module["SDL2"].audioContext;
        if (!context) return;
        if (context.state === "running") {
            // The capture flag must match the one given to addEventListener, or the listeners
            // would not be removed.
            gestures.forEach(function(g) { window.removeEventListener(g, unlock, true); });
            return;
        }
        context.resume().then(function() {
            if (context.state === "running")
                gestures.forEach(function(g) { window.removeEventListener(g, unlock, true); });
        }, function() {});
    }
    gestures.forEach(function(g) { window.addEventListener(g, unlock, true); });
});

}  // namespace

std::unique_ptr<Haptics> OpenBrowserHaptics() {
    if (!quartet_can_vibrate()) return std::make_unique<PulseHaptics>(nullptr);
    return std::make_unique<PulseHaptics>([](int milliseconds) { quartet_vibrate(milliseconds); });
}

void BrowserAnalytics::Send(const AnalyticsEvent& e) {
    RecordingAnalytics::Send(e);
    // The temporary string lives until the call returns, and the JavaScript side copies it at
    // once.
    quartet_analytics_line(AnalyticsJsonLine(e).c_str(), kRingSize);
}

void UnlockAudioOnFirstGesture() { quartet_unlock_audio(); }

}  // namespace engine::web
