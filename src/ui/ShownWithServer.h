// ShownWithServer: keeps a control (the HUD's TOP) shown exactly while the game has a server,
// which on the page becomes known only a moment after the screen is built.
#pragma once

#include "platform/Component.h"

namespace quartet {

class ShownWithServer : public engine::Component {
public:
    engine::GameObject* control = nullptr;
    void OnUpdate() override;
};

}  // namespace quartet
