// Analytics lines to the console and the page's ring buffer.
#include "platform/web/BrowserAnalytics.h"

#include <emscripten.h>

#include <ctime>

namespace engine::web {

namespace {

// clang-format off
EM_JS(void, quartet_analytics_line, (const char* line, int ringSize), {
    const text = UTF8ToString(line);
    console.log(text);
    const ring = window.quartetAnalytics || (window.quartetAnalytics = []);
    ring.push(text);
    if (ring.length > ringSize) ring.splice(0, ring.length - ringSize);
});
// clang-format on

}  // namespace

// The base class gets the event at once, even while its line is held; only the building and
// writing of the line wait.
void BrowserAnalytics::Send(const AnalyticsEvent& e) {
    RecordingAnalytics::Send(e);
    if (holding_)
        held_.emplace_back(e, std::time(nullptr));
    else
        quartet_analytics_line(AnalyticsJsonLine(e).c_str(), kRingSize);
}

// Writes the held lines oldest first, each stamped with its own send time. The exchange empties
// the list before the loop, so a second call writes nothing again.
void BrowserAnalytics::WriteHeldLines() {
    holding_ = false;
    for (const auto& [event, time] : std::exchange(held_, {}))
        quartet_analytics_line(AnalyticsJsonLine(event, UtcTime(time)).c_str(), kRingSize);
}

}  // namespace engine::web
