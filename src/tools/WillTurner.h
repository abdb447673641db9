// WillTurner: a decoration that spins its object about its own axes while switched on.
#pragma once

#include "platform/Component.h"

namespace quartet {

class WillTurner : public engine::Component {
public:
    bool isActivated = false;
    float spinSpeedX = 50;  // degrees per second about the object's own axes
    float spinSpeedY = 50;
    float spinSpeedZ = 50;

    void OnUpdate() override;
};

}  // namespace quartet
