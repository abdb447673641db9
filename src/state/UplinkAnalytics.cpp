// Events to the studio's server, with their figures.
#include "state/UplinkAnalytics.h"

#include <cmath>

#include "platform/App.h"
#include "platform/PrefStore.h"
#include "state/ServerUplink.h"
#include "state/StoredKeys.h"

namespace quartet {

void UplinkAnalytics::Send(const engine::AnalyticsEvent& event) {
    inner_->Send(event);
    if (!engine::App::HasCurrent()) return;
    engine::App& app = engine::app();
    ServerUplink* uplink = ServerUplink::Of(app);
    const double now = app.time().realtime;
    if (event.event == "level_started") levelStarted_ = now;
    if (!uplink) return;
    engine::AnalyticsEvent figured = event;
    if (event.event == "level_failed" || event.event == "level_completed") {
        if (!figured.counts.count("score")) figured.counts["score"] = app.prefs().GetInt(keys::kScore);
        if (levelStarted_ >= 0 && !figured.counts.count("seconds"))
            figured.counts["seconds"] = std::llround(now - levelStarted_);
    }
    uplink->RecordEvent(figured);
}

}  // namespace quartet
