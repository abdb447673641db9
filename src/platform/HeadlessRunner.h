// Runs an app without a window, at a fixed frame time chosen by the caller, with recording
// services (audio, haptics, analytics) that tests and tools read afterwards. The game registers its
// scenes and templates through `registerGame`; the runner knows nothing about them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/App.h"
#include "platform/FrontEnd.h"

namespace engine {

struct HeadlessOptions {
    std::string dataDir;  // "" keeps the preference store in memory
    // A store made by the caller instead (a test's failing disk); dataDir still names analytics' folder.
    std::function<std::unique_ptr<PrefStore>()> prefs;
    std::string assetRoot;  // "" = DefaultAssetRoot()
    std::string levelsDir;  // "" = the assets' own Levels folder
    std::uint64_t seed = 1;
    float frameTime = 1.0f / 60.0f;
    bool analyticsFile = false;  // also append analytics.jsonl in dataDir
    std::string version = "0.0.0";
    // The one-line messages also go to stderr (a DiagnosticsScope on the thread takes them first).
    bool echoDiagnostics = true;
};

class HeadlessRunner {
public:
    HeadlessRunner(const HeadlessOptions& options, const std::function<void(App&)>& registerGame);
    ~HeadlessRunner();

    App& app() { return *app_; }
    bool LoadScene(const std::string& name);
    void Step(int frames = 1);
    void StepSeconds(float seconds);
    // Steps until done() holds or maxSeconds of game time pass; returns whether it held.
    bool StepUntil(const std::function<bool()>& done, float maxSeconds);
    // A drag from `from` by `delta` pixels: press and one move in one frame, release in the next.
    void Drag(Vec2 from, Vec2 delta);
    // Press and release at p, in two frames.
    void Tap(Vec2 p);
    void LoseAndRegainFocus();
    void Quit();

    RecordingAudio& audio() { return *audio_; }
    RecordingHaptics& haptics() { return *haptics_; }
    RecordingAnalytics& analytics() { return *analytics_; }
    // Every one-line message of the run, from opening the store on (unless a DiagnosticsScope on
    // the thread took them).
    RecordingDiagnostics& diagnostics() { return *diagnostics_; }

private:
    HeadlessOptions options_;
    RecordingAudio* audio_ = nullptr;
    RecordingHaptics* haptics_ = nullptr;
    RecordingAnalytics* analytics_ = nullptr;
    RecordingDiagnostics* diagnostics_ = nullptr;
    std::unique_ptr<App> app_;
    FrontEnd frontEnd_;  // no events to pump: drags and taps are queued on the app's input
};

}  // namespace engine
