// The browser's haptics, analytics and audio unlock.
//
// Haptics: navigator.vibrate pulses (PulseHaptics); a browser without it (desktop Safari, Firefox
// on a computer) feels nothing. Analytics: each event's JSON line goes to the console and to
// window.quartetAnalytics, a ring buffer of the newest lines that tests and curious players read.
// Audio: browsers start the audio context suspended until the player touches the page or presses a
// key; the first such gesture resumes SDL's context.
#pragma once

#include <memory>

#include "platform/Services.h"

namespace engine::web {

std::unique_ptr<Haptics> OpenBrowserHaptics();

class BrowserAnalytics : public RecordingAnalytics {
public:
    static constexpr int kRingSize = 256;
    void Send(const AnalyticsEvent& e) override;
};

// Resumes the audio context on the first touch, click or key; call once audio is open.
void UnlockAudioOnFirstGesture();

}  // namespace engine::web
