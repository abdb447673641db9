// A windowless app stepped at a fixed frame time, with recording services.
#include "platform/HeadlessRunner.h"

#include <filesystem>
#include <optional>

namespace engine {

HeadlessRunner::HeadlessRunner(const HeadlessOptions& options, const std::function<void(App&)>& registerGame)
    : options_(options) {
    AppServices s;
    auto diagnostics = std::make_unique<RecordingDiagnostics>(options.echoDiagnostics);
    diagnostics_ = diagnostics.get();
    // Opening the store may have something to say before the app exists; a caller's own scope
    // hears it first.
    std::optional<DiagnosticsScope> opening;
    if (!ScopedDiagnostics()) opening.emplace(*diagnostics);
    s.prefs = options.dataDir.empty() ? std::make_unique<PrefStore>(std::make_unique<MemoryPrefBackend>())
                                      : OpenPrefStore(options.dataDir);
    auto audio = std::make_unique<RecordingAudio>();
    auto haptics = std::make_unique<RecordingHaptics>();
    std::unique_ptr<RecordingAnalytics> analytics;
    if (options.analyticsFile && !options.dataDir.empty())
        analytics = std::make_unique<JsonLinesAnalytics>(
            (std::filesystem::path(options.dataDir) / "analytics.jsonl").string());
    else
        analytics = std::make_unique<RecordingAnalytics>();
    audio_ = audio.get();
    haptics_ = haptics.get();
    analytics_ = analytics.get();
    s.audio = std::move(audio);
    s.haptics = std::move(haptics);
    s.analytics = std::move(analytics);
    s.resources = std::make_unique<Resources>(
        options.assetRoot.empty() ? DefaultAssetRoot() : options.assetRoot, options.levelsDir);
    s.diagnostics = std::move(diagnostics);
    s.seed = options.seed;
    s.version = options.version;
    app_ = std::make_unique<App>(std::move(s));
    if (registerGame) registerGame(*app_);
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
    int frames = static_cast<int>(seconds / options_.frameTime + 0.5f);
    Step(frames);
}

bool HeadlessRunner::StepUntil(const std::function<bool()>& done, float maxSeconds) {
    double end = app_->time().time + maxSeconds;
    double realEnd = app_->time().realtime + maxSeconds;
    while (!done()) {
        // Either clock bounds the wait, so a frozen time scale cannot hang it.
        if (app_->time().time >= end || app_->time().realtime >= realEnd) return false;
        Step();
    }
    return true;
}

void HeadlessRunner::Drag(Vec2 from, Vec2 delta) {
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
    Step();
    app_->NotifyFocus(true);
    Step();
}

void HeadlessRunner::Quit() { app_->NotifyQuit(); }

}  // namespace engine
