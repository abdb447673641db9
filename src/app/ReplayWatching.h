// Setting up a game screen to watch a checked replay code: a store of its own (the player's stored
// game is never read or written), the tutorial done, the code's level chosen, the random source on
// the code's seed, and the watch over the screen. The window, the page and the headless run set it
// up the same way.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/ReplayCheck.h"

namespace engine {
class App;
class PrefStore;
}  // namespace engine

namespace quartet {

class ReplayWatch;

// The seed the app must be made with: the first game on an empty board draws from it.
std::uint64_t WatchSeed(const CheckedReplay& checked);
// "LEVEL 3", or "DAILY 2027-01-02".
std::string WatchTitle(const rules::Replay& replay);
// Loads the game scene on `app` (made with WatchSeed and an empty store of its own) and starts the
// watch; `close` is what its close control does and `closeLabel` what it says.
ReplayWatch& StartWatching(engine::App& app, const CheckedReplay& checked, std::function<void()> close,
                           const std::string& closeLabel = "CLOSE");
// What the game screen came to, in the form `quartet replay` prints for the code.
ReplayReport ReportOfScreen(const ReplayWatch& watch, const CheckedReplay& checked);

}  // namespace quartet
