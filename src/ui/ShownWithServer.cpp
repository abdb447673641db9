// The control follows whether the app has an uplink.
#include "ui/ShownWithServer.h"

#include "platform/App.h"
#include "platform/GameObject.h"
#include "state/ServerUplink.h"

namespace quartet {

void ShownWithServer::OnUpdate() {
    const bool server = ServerUplink::Of(engine::app()) != nullptr;
    if (control && control->activeSelf() != server) control->SetActive(server);
}

}  // namespace quartet
