// The app-lifetime context and the frame loop.
#include "platform/App.h"

#include <cstdio>
#include <stdexcept>

#include "platform/Format.h"

namespace engine {

namespace {
// Fills in services the caller left empty, builds the scheduler, scene and scene manager on them,
// then runs frames and passes on focus and quit. Frame and both notifications first point this
// thread's pointer at their own app, because code they call may reach it through Current().
// Preferences are committed every frame, and flushed on lost focus, on quit and in the destructor.
thread_local App* current = nullptr;
}

App::App(AppServices services) : services_(std::move(services)), random_(services_.seed) {
    if (!services_.prefs)
        services_.prefs = std::make_unique<PrefStore>(std::make_unique<MemoryPrefBackend>());
    if (!services_.audio) services_.audio = std::make_unique<RecordingAudio>();
    if (!services_.haptics) services_.haptics = std::make_unique<RecordingHaptics>();
    if (!services_.analytics) services_.analytics = std::make_unique<RecordingAnalytics>();
    if (!services_.diagnostics) services_.diagnostics = std::make_unique<StderrDiagnostics>();
    if (!services_.resources) services_.resources = std::make_unique<Resources>(DefaultAssetRoot());
    current = this;
    routines_ = std::make_unique<RoutineScheduler>(time_);
    scene_ = std::make_unique<Scene>(*this);
    scenes_ = std::make_unique<SceneManager>(*this);
}

App::~App() {
    App* previous = current;
    current = this;  // components going away may still reach for their app
    tweens_.KillAll();
    scene_.reset();
    routines_.reset();
    services_.prefs->Flush();
    // Destroying an app that was not current puts the current one back; destroying the current one
    // leaves null, so Current() throws instead of returning a dead app.
    current = previous == this ? nullptr : previous;
}

App& App::Current() {
    if (!current) throw std::logic_error("no App on this thread");
    return *current;
}

bool App::HasCurrent() { return current != nullptr; }

void App::MakeCurrent() { current = this; }

void App::Frame(float realDt) {
    current = this;
    time_.unscaledDeltaTime = realDt;
    // A timeScale of 0 stops game time and adds nothing towards fixed steps, while realtime and
    // unscaledDeltaTime still advance.
    time_.deltaTime = realDt * time_.timeScale * time_.hurry;
    time_.realtime += realDt;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    time_.fixedAccumulator += time_.deltaTime;
    // With a fixed step of 0.02, a delta of 0.05 runs two steps and carries about 0.01 into the
    // next frame; the 1e-7 lets a sum that rounding left just short count as a full step.
    while (time_.fixedAccumulator + 1e-7 >= time_.fixedDeltaTime) {
        time_.fixedAccumulator -= time_.fixedDeltaTime;
        PhysicsStep(*scene_, physics_, time_.fixedDeltaTime);
        routines_->AfterFixedStep();
    }

    scene_->RunFirstFrames();
    input_.Dispatch(*scene_);
    scene_->RunUpdates();
    routines_->Step();
    tweens_.Update(time_.deltaTime, time_.unscaledDeltaTime);
    scene_->FlushCreation();
    if (renderer) renderer(*this);
    routines_->EndOfFrame();
    services_.prefs->Commit();
    scene_->ProcessDestroyed();
    scenes_->ProcessPendingLoad();
}

void App::NotifyFocus(bool hasFocus) {
    current = this;
    scene_->BroadcastFocus(hasFocus);
    if (!hasFocus) services_.prefs->Flush();
}

void App::NotifyQuit() {
    current = this;
    scene_->BroadcastQuit();
    services_.prefs->Flush();
}

}  // namespace engine
