// BrowserAnalytics: each event's JSON line (AnalyticsJsonLine) goes to the browser console and to
// window.quartetAnalytics, a ring buffer of the newest lines that tests and curious players read.
// While the page starts, the lines wait (with the moment each was sent) until WriteHeldLines.
#pragma once

#include <ctime>
#include <utility>
#include <vector>

#include "platform/Services.h"

namespace engine::web {

class BrowserAnalytics : public RecordingAnalytics {
public:
    static constexpr int kRingSize = 256;
    void Send(const AnalyticsEvent& e) override;
    // Until WriteHeldLines, lines are kept instead of written: building the first one (its JSON and
    // its time stamp's text) and writing it runs that code for the first time, which the page
    // compiles then.
    void HoldLines() { holding_ = true; }
    void WriteHeldLines();

private:
    bool holding_ = false;
    std::vector<std::pair<AnalyticsEvent, std::time_t>> held_;  // each with when it was sent
};

}  // namespace engine::web
