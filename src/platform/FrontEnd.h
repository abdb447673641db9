// FrontEnd: one step of any front end, the same for the window, the browser and the headless
// runner, in this order: the backend's events are pumped into the app, the before-frame hook
// runs (the window's keys and pads feed their synthetic drags), the time since the last step is
// clamped so that a stall never fast-forwards the game, and App::Frame runs, which draws and
// presents through app.renderer. A backend brings its own pump, hook and clock.
#pragma once

#include <functional>

namespace engine {

class App;

class FrontEnd {
public:
    // The longest step a frame takes, in seconds; the first step of a clock takes kFirstStep.
    static constexpr double kMaxStep = 0.1;
    static constexpr double kFirstStep = 1.0 / 60;

    // Drains the backend's events into the app; false when they ended it (no frame follows).
    std::function<bool(App&)> pumpEvents;
    std::function<void(App&)> beforeFrame;

    // Starts the clock at `now` (seconds), so the first step measures from here.
    void Start(double now) { last_ = now; }
    // One step at `now` seconds of the backend's clock; false when the pump ended the app.
    bool Step(App& app, double now);
    // One step of exactly dt seconds, for runs that choose their own frame time.
    bool StepBy(App& app, float dt);

private:
    bool Pump(App& app);
    double last_ = -1;
};

}  // namespace engine
