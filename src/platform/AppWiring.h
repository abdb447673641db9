// How every front end makes its app: the window, the browser page and the headless runner alike.
// A backend brings only its own services, each as a maker; the wiring makes them in one order, the
// backend's diagnostics first so that they hear what opening the others has to say (a locked store,
// a missing sound device), fills in the recording or in-memory ones for what a backend leaves out,
// and then makes the app and lets the game register itself with it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/App.h"

namespace engine {

// A backend's own services. Any maker left empty gives the in-memory or recording service.
struct BackendServices {
    std::unique_ptr<Diagnostics> diagnostics;  // empty: stderr
    std::function<std::unique_ptr<PrefStore>()> prefs;
    std::function<std::unique_ptr<Analytics>()> analytics;
    // Given the game's resources, to find its sounds.
    std::function<std::unique_ptr<Audio>(const Resources&)> audio;
    std::function<std::unique_ptr<Haptics>()> haptics;
};

// What every backend says the same way: where the game's files are, the random seed and the version.
struct AppSetup {
    std::string assetRoot;              // "" = DefaultAssetRoot()
    std::string levelsDir;              // "" = the assets' own Levels folder
    std::optional<std::uint64_t> seed;  // none: drawn from the clock
    std::string version = "0.0.0";
};

std::unique_ptr<App> WireApp(BackendServices backend, const AppSetup& setup,
                             const std::function<void(App&)>& registerGame);

// The analytics of a data folder: one JSON line per event in its "analytics.jsonl".
std::unique_ptr<JsonLinesAnalytics> AnalyticsFileIn(const std::string& dataDir);

}  // namespace engine
