// A combo banner under the combo parent: each time it is activated it pops in, stays a moment
// and hides itself again.
#pragma once

#include "platform/Component.h"

namespace quartet {

class ComboBanner : public engine::Component {
public:
    float showSeconds = 1.0f;
    float popSeconds = 0.25f;

    void OnUpdate() override;

private:
    long long lastFrame_ = -2;
    double shownAt_ = 0;
};

}  // namespace quartet
