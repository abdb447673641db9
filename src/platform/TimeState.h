// Frame timing: scaled and unscaled delta and totals, the global time scale (0 freezes scaled time,
// and with it the physics step), a second factor for the game to hurry its scaled time by, the fixed
// physics step and the target frame rate.
#pragma once

namespace engine {

struct TimeState {
    double time = 0;      // scaled seconds since the app started
    double realtime = 0;  // unscaled seconds since the app started
    float deltaTime = 0;  // scaled
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    // Multiplies timeScale; kept apart so that a pause (timeScale 0) and a hurry never undo each other.
    float hurry = 1;
    float fixedDeltaTime = 0.02f;
    double fixedAccumulator = 0;
    long long frameCount = 0;
    int targetFrameRate = 60;
};

}  // namespace engine
