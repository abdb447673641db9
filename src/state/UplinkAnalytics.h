// The analytics of a game that has a server: every event goes to the backend's own analytics as
// before and, with its figures, to the uplink's outbox (when the player shares play data). A
// failure or a completion carries the score it ended on and the seconds since the level started.
#pragma once

#include <memory>

#include "platform/Services.h"

namespace quartet {

class UplinkAnalytics : public engine::Analytics {
public:
    explicit UplinkAnalytics(std::unique_ptr<engine::Analytics> inner) : inner_(std::move(inner)) {}
    void Send(const engine::AnalyticsEvent& event) override;
    engine::Analytics& inner() { return *inner_; }

private:
    std::unique_ptr<engine::Analytics> inner_;
    double levelStarted_ = -1;
};

}  // namespace quartet
