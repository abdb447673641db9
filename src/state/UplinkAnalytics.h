// The analytics of a game that has a server: every event goes to the backend's own analytics as
// before and, with its figures, to the uplink's outbox (when the player shares play data). A
// failure or a completion carries the score it ended on and the seconds since the level started.
// Where the game learns only after its start whether it has a server (the page asks its origin),
// the events of the first moments are held in memory and given to the uplink once it is there.
#pragma once

#include <memory>
#include <vector>

#include "platform/Services.h"

namespace quartet {

class ServerUplink;

class UplinkAnalytics : public engine::Analytics {
public:
    static constexpr std::size_t kMostHeld = 100;

    explicit UplinkAnalytics(std::unique_ptr<engine::Analytics> inner) : inner_(std::move(inner)) {}
    void Send(const engine::AnalyticsEvent& event) override;
    engine::Analytics& inner() { return *inner_; }

    // Until Decided, events that find no uplink are held (the newest kMostHeld at most).
    void HoldUntilDecided() { holding_ = true; }
    // The held events go to `uplink`, or are dropped when there is none; none are held after.
    void Decided(ServerUplink* uplink);

private:
    std::unique_ptr<engine::Analytics> inner_;
    double levelStarted_ = -1;
    bool holding_ = false;
    std::vector<engine::AnalyticsEvent> held_;
};

}  // namespace quartet
