// The front end's step: pump, hook, clamp, frame.
#include "platform/FrontEnd.h"

#include <algorithm>

#include "platform/App.h"

namespace engine {

bool FrontEnd::Pump(App& app) {
    if (pumpEvents && !pumpEvents(app)) return false;
    if (beforeFrame) beforeFrame(app);
    return true;
}

bool FrontEnd::Step(App& app, double now) {
    if (!Pump(app)) return false;
    // A negative last_ means no clock was started, so there is no interval to measure and
    // kFirstStep stands in. After that, a 3 s stall advances the game by only 0.1 s.
    const double dt = last_ < 0 ? kFirstStep : std::min(now - last_, kMaxStep);
    last_ = now;
    app.Frame(static_cast<float>(dt));
    return true;
}

bool FrontEnd::StepBy(App& app, float dt) {
    if (!Pump(app)) return false;
    app.Frame(dt);
    return true;
}

}  // namespace engine
