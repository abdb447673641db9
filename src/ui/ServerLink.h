// Keeps the game's uplink to the studio's server going: a lasting object (it survives scene loads)
// whose update, once a frame, sends what is due and hands out the answers that came.
#pragma once

#include "platform/Component.h"

namespace engine {
class App;
}

namespace quartet {

class ServerLink : public engine::Component {
public:
    static ServerLink& Start(engine::App& app);
    void OnUpdate() override;
};

}  // namespace quartet
