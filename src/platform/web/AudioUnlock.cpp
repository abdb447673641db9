// Resumes SDL's audio context on the first gesture.
#include "platform/web/AudioUnlock.h"

#include <emscripten.h>

namespace engine::web {

namespace {

// clang-format off
EM_JS(void, quartet_unlock_audio, (), {
    const gestures = ["touchend", "pointerup", "mousedown", "keydown"];
    function stop() {
        // Resumes SDL's audio context from gesture listeners, which stay until a gesture or a
        // completed resume() finds the context running.
        gestures.forEach(function(g) { window.removeEventListener(g, unlock, true); });
    }
    function unlock() {
        const context = Module["SDL2"] && Module["SDL2"].audioContext;
        // Audio may not be open yet; the listeners stay, so a later gesture tries again.
        if (!context) return;
        if (context.state === "running") {
            stop();
            return;
        }
        // The empty rejection handler swallows a refused resume, leaving the next gesture to
        // retry.
        context.resume().then(function() {
            if (context.state === "running") stop();
        }, function() {});
    }
    gestures.forEach(function(g) { window.addEventListener(g, unlock, true); });
});
// clang-format on

}  // namespace

void UnlockAudioOnFirstGesture() { quartet_unlock_audio(); }

}  // namespace engine::web
