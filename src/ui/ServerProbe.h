// ServerProbe: how the page finds its studio's server. The page may reach only its own origin, and
// that origin is the server only where `quartet serve --web` serves the page; a plain host is not.
// So the page asks GET /v1/health once at its start (the frame never waits for the answer): an
// answer in the server's own words starts the uplink (results and events go, the TOP control
// shows); any other answer means no server, and nothing more is sent. No answer at all (the page
// played from its offline copy) starts the uplink only where this origin was the server before, so
// that what is played offline waits in the store and goes later.
#pragma once

#include <memory>

#include "platform/Component.h"

namespace engine {
class Analytics;
class App;
class HttpClient;
struct HttpAnswer;
}  // namespace engine

namespace quartet {

class ServerUplink;

class ServerProbe : public engine::Component {
public:
    enum class Verdict { Asking, Server, NoServer };

    // Asks through `http`, which outlives the app. The probe lasts (it survives scene loads) and
    // owns the uplink it starts.
    static ServerProbe& Start(engine::App& app, engine::HttpClient& http);
    // The analytics of such a game: `inner`'s, and the uplink's once it is there, the first
    // moments' events held until the answer.
    static std::unique_ptr<engine::Analytics> Analytics(std::unique_ptr<engine::Analytics> inner);

    Verdict verdict() const { return verdict_; }

    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void Answered(const engine::HttpAnswer& answer);
    void Decide(bool server);

    engine::HttpClient* http_ = nullptr;
    Verdict verdict_ = Verdict::Asking;
    std::unique_ptr<ServerUplink> uplink_;
};

}  // namespace quartet
