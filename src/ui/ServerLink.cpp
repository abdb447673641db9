// The per-frame step of the uplink.
#include "ui/ServerLink.h"

#include "platform/App.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "state/ServerUplink.h"

namespace quartet {

ServerLink& ServerLink::Start(engine::App& app) {
    engine::GameObject& object = app.scene().CreateObject("ServerLink");
    object.dontDestroyOnLoad = true;
    return object.AddComponent<ServerLink>();
}

void ServerLink::OnUpdate() {
    // The uplink is looked up anew each frame, not kept, because ServerProbe::OnDestroyed can take
    // it away. Without one the frame does nothing.
    if (ServerUplink* uplink = ServerUplink::Of(engine::app())) uplink->Tick();
}

}  // namespace quartet
