// BrowserAnalytics: each event's JSON line (AnalyticsJsonLine) goes to the browser console and to
// window.quartetAnalytics, a ring buffer of the newest lines that tests and curious players read.
#pragma once

#include "platform/Services.h"

namespace engine::web {

class BrowserAnalytics : public RecordingAnalytics {
public:
    static constexpr int kRingSize = 256;
    void Send(const AnalyticsEvent& e) override;
};

}  // namespace engine::web
