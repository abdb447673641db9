// ClickCanceler: gives its object a press handler that does nothing, so presses on it stop there
// instead of reaching what lies behind (or starting a swipe).
#pragma once

#include "platform/Component.h"
#include "platform/Input.h"

namespace quartet {

class ClickCanceler : public engine::Component, public engine::PressReceiver {
public:
    void OnPointerDown(const engine::PointerEventData&) override {}
};

}  // namespace quartet
