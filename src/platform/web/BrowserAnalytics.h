// BrowserAnalytics: each event's JSON line (AnalyticsJsonLine) goes to the browser console and to
// window.quartetAnalytics, a ring buffer of the newest lines that tests and curious players read.
// While the page starts, the lines wait (stamped when they were sent) until WriteHeldLines.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Services.h"

namespace engine::web {

class BrowserAnalytics : public RecordingAnalytics {
public:
    static constexpr int kRingSize = 256;
    void Send(const AnalyticsEvent& e) override;
    // Until WriteHeldLines, lines are kept instead of written: building and writing the first one
    // runs the JSON writer's code for the first time, which the page compiles then.
    void HoldLines() { holding_ = true; }
    void WriteHeldLines();

private:
    bool holding_ = false;
    std::vector<std::pair<AnalyticsEvent, std::string>> held_;  // each with its time stamp
};

}  // namespace engine::web
