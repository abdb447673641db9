// The one wiring of an app's services, shared by every front end.
#include "platform/AppWiring.h"

#include <chrono>
#include <filesystem>

namespace engine {

std::unique_ptr<App> WireApp(BackendServices backend, const AppSetup& setup,
                             const std::function<void(App&)>& registerGame) {
    AppServices s;
    s.diagnostics =
        backend.diagnostics ? std::move(backend.diagnostics) : std::make_unique<StderrDiagnostics>();
    // Until the app exists, what opening the services says goes to the backend's diagnostics; a
    // caller's own scope (a test reading them) hears it first.
    std::optional<DiagnosticsScope> opening;
    if (!ScopedDiagnostics()) opening.emplace(*s.diagnostics);
    s.resources = std::make_unique<Resources>(setup.assetRoot.empty() ? DefaultAssetRoot() : setup.assetRoot,
                                              setup.levelsDir);
    if (backend.prefs) s.prefs = backend.prefs();
    if (backend.analytics) s.analytics = backend.analytics();
    if (backend.audio) s.audio = backend.audio(*s.resources);
    if (backend.haptics) s.haptics = backend.haptics();
    // The wall clock, not the steady one: a page's steady clock starts near zero at every load and
    // browsers coarsen it, so players would share a handful of seeds.
    s.seed = setup.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    s.version = setup.version;
    auto app = std::make_unique<App>(std::move(s));
    if (registerGame) registerGame(*app);
    return app;
}

std::unique_ptr<JsonLinesAnalytics> AnalyticsFileIn(const std::string& dataDir) {
    return std::make_unique<JsonLinesAnalytics>(
        (std::filesystem::path(dataDir) / "analytics.jsonl").string());
}

}  // namespace engine
