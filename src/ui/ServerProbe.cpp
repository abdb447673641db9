// The page's question to its origin, and the uplink it starts.
#include "ui/ServerProbe.h"

#include <nlohmann/json.hpp>

#include "platform/App.h"
#include "platform/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "state/ServerUplink.h"
#include "state/StoredKeys.h"
#include "state/UplinkAnalytics.h"
#include "ui/ServerLink.h"

namespace quartet {

ServerProbe& ServerProbe::Start(engine::App& app, engine::HttpClient& http) {
    engine::GameObject& object = app.scene().CreateObject("ServerProbe");
    object.dontDestroyOnLoad = true;
    ServerProbe& probe = object.AddComponent<ServerProbe>();
    // Set before the request goes out: the answer leads to Decide, which dereferences http_ to
    // build the uplink.
    probe.http_ = &http;
    // The answer may come after the probe is gone, so the callback holds a checked reference and
    // drops an answer that finds no probe.
    engine::Ref<ServerProbe> self(&probe);
    http.Send({"GET", "/v1/health", ""}, [self](const engine::HttpAnswer& answer) {
        if (self) self->Answered(answer);
    });
    return probe;
}

std::unique_ptr<engine::Analytics> ServerProbe::Analytics(std::unique_ptr<engine::Analytics> inner) {
    auto analytics = std::make_unique<UplinkAnalytics>(std::move(inner));
    analytics->HoldUntilDecided();
    return analytics;
}

void ServerProbe::OnUpdate() {
    // Until the answer, the probe polls; then the uplink's own tick does.
    if (verdict_ == Verdict::Asking) http_->Poll();
}

void ServerProbe::Answered(const engine::HttpAnswer& answer) {
    engine::PrefStore& store = engine::app().prefs();
    // Status 0 means no answer at all. The stored flag then decides, 0 by default, and is left as
    // it is, so playing offline does not forget a server met earlier.
    if (answer.status == 0) return Decide(store.GetInt(keys::kOriginIsServer, 0) == 1);
    // A host that answers every path with its page says 200 too: only the server's words count.
    const auto body = nlohmann::json::parse(answer.body, nullptr, false);
    // The order of the tests matters. Parsing with exceptions off turns an HTML page into a
    // discarded value, which is no object, so value() is not reached; it would throw on anything
    // but an object.
    const bool server = answer.status == 200 && body.is_object() && body.value("ok", false) == true;
    if (server)
        store.SetInt(keys::kOriginIsServer, 1);
    else
        store.DeleteKey(keys::kOriginIsServer);
    Decide(server);
}

void ServerProbe::Decide(bool server) {
    engine::App& app = engine::app();
    verdict_ = server ? Verdict::Server : Verdict::NoServer;
    if (server) {
        // The uplink keeps using http_, the store and the app's clock, so all three have to
        // outlive it.
        uplink_ = std::make_unique<ServerUplink>(*http_, app.prefs(), [&app] { return app.time().realtime; });
        ServerUplink::Use(app, uplink_.get());
        ServerLink::Start(app);
    }
    // Told in both cases: without a server uplink_ is still null, and that too ends the hold that
    // Analytics() began. An app with another kind of analytics is passed over.
    if (auto* analytics = dynamic_cast<UplinkAnalytics*>(&app.analytics())) analytics->Decided(uplink_.get());
}

void ServerProbe::OnDestroyed() {
    // The app holds a bare pointer to the uplink this probe owns, so it is cleared before the
    // uplink is freed. HasCurrent is asked before app() is used, and an uplink registered by
    // someone else stays.
    if (uplink_ && engine::App::HasCurrent() && ServerUplink::Of(engine::app()) == uplink_.get())
        ServerUplink::Use(engine::app(), nullptr);
}

}  // namespace quartet
