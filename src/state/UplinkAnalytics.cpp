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
    // Noted before the early return, so a level begun without an uplink still gets its seconds
    // later.
    if (event.event == "level_started") levelStarted_ = now;
    if (!uplink && !holding_) return;
    engine::AnalyticsEvent figured = event;
    if (event.event == "level_failed" || event.event == "level_completed") {
        // A figure the event already carries stands. Seconds are rounded: started at 12.4 and
        // failed at 75.0 gives 63.
        if (!figured.counts.count("score")) figured.counts["score"] = app.prefs().GetInt(keys::kScore);
        if (levelStarted_ >= 0 && !figured.counts.count("seconds"))
            figured.counts["seconds"] = std::llround(now - levelStarted_);
    }
    if (!uplink) {
        // At 100 held events the oldest makes room for the new one.
        if (held_.size() == kMostHeld) held_.erase(held_.begin());
        held_.push_back(std::move(figured));
        return;
    }
    // Held events go out before this one, which keeps them in order.
    if (holding_) Decided(uplink);
    uplink->RecordEvent(figured);
}

void UplinkAnalytics::Decided(ServerUplink* uplink) {
    holding_ = false;
    auto held = std::move(held_);
    held_.clear();
    if (uplink)
        for (const auto& event : held) uplink->RecordEvent(event);
}

}  // namespace quartet
