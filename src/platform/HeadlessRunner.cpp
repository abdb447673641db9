// A windowless app stepped at a fixed frame time, wired with recording services.
#include "platform/HeadlessRunner.h"

#include "platform/AppWiring.h"

namespace engine {

// Each service is made as its concrete recording type, its raw pointer is kept for the runner's
// accessors, and ownership then passes to the app's wiring. The factories capture `this` and read
// options_, the runner's own copy, so they don't depend on the caller's options object.
HeadlessRunner::HeadlessRunner(const HeadlessOptions& options, const std::function<void(App&)>& registerGame)
    : options_(options) {
    BackendServices backend;
    auto diagnostics = std::make_unique<RecordingDiagnostics>(options.echoDiagnostics);
    diagnostics_ = diagnostics.get();
    backend.diagnostics = std::move(diagnostics);
    // No data folder: the store stays in memory, as the wiring leaves it.
    if (options.prefs)
        backend.prefs = options.prefs;
    else if (!options.dataDir.empty())
        backend.prefs = [this] { return OpenPrefStore(options_.dataDir); };
    backend.analytics = [this]() -> std::unique_ptr<Analytics> {
        std::unique_ptr<RecordingAnalytics> analytics;
        // Asking for the file without a data folder falls back to recording in memory.
        if (options_.analyticsFile && !options_.dataDir.empty())
            analytics = AnalyticsFileIn(options_.dataDir);
        else
            analytics = std::make_unique<RecordingAnalytics>();
        analytics_ = analytics.get();
        return analytics;
    };
    backend.audio = [this](const Resources&) {
        auto audio = std::make_unique<RecordingAudio>();
        audio_ = audio.get();
        return audio;
    };
    backend.haptics = [this] {
        auto haptics = std::make_unique<RecordingHaptics>();
        haptics_ = haptics.get();
        return haptics;
    };
    app_ = WireApp(std::move(backend), {options.assetRoot, options.levelsDir, options.seed, options.version},
                   registerGame);
}

HeadlessRunner::~HeadlessRunner() = default;

bool HeadlessRunner::LoadScene(const std::string& name) {
    app_->MakeCurrent();
    return app_->scenes().Load(name);
}

void HeadlessRunner::Step(int frames) {
    for (int i = 0; i < frames; ++i) frontEnd_.StepBy(*app_, options_.frameTime);
}

void HeadlessRunner::StepSeconds(float seconds) {
    // Rounds to the nearest whole frame: at 1/60 s, 0.5 s gives 30 steps, 0.02 s (1.2 frames)
    // gives 1 and 0.005 s (0.3) gives none.
    int frames = static_cast<int>(seconds / options_.frameTime + 0.5f);
    Step(frames);
}

bool HeadlessRunner::StepUntil(const std::function<bool()>& done, float maxSeconds) {
    double end = app_->time().time + maxSeconds;
    double realEnd = app_->time().realtime + maxSeconds;
    // The condition is tested before the clocks, so one that already holds takes no step, and one
    // met by the last allowed step still counts.
    while (!done()) {
        // Either clock bounds the wait, so a frozen time scale cannot hang it.
        if (app_->time().time >= end || app_->time().realtime >= realEnd) return false;
        Step();
    }
    return true;
}

void HeadlessRunner::Drag(Vec2 from, Vec2 delta) {
    // Both events are queued before the step, so one dispatch sees them. With the default
    // dragThreshold of 10, a delta of (0, 50) can begin a drag, while (0, 5) stays a press.
    app_->input().Press(from);
    app_->input().MoveTo(from + delta);
    Step();
    app_->input().Release(from + delta);
    Step();
}

void HeadlessRunner::Tap(Vec2 p) {
    app_->input().Press(p);
    Step();
    app_->input().Release(p);
    Step();
}

void HeadlessRunner::LoseAndRegainFocus() {
    app_->NotifyFocus(false);
    // Gives the app a frame without focus before it returns.
    Step();
    app_->NotifyFocus(true);
    Step();
}

// No frame is stepped afterwards, and the app lives on until the runner is destroyed.
void HeadlessRunner::Quit() { app_->NotifyQuit(); }

}  // namespace engine
