// `quartet` with no command: plays in a window (GameWindow), with sound through SDL_mixer and
// gamepad rumble for vibration, storing the game in the --data-dir or the per-user folder. With
// --screenshot it takes a picture instead (ScreenshotCommand). Without a display it says how to
// play headless and exits 1.
#pragma once

#include <ostream>

namespace quartet {

class CommandLine;
struct CheckedReplay;
struct GlobalOptions;

void AddPlayCommand(CommandLine& cli);

// True when SDL could find a display: DISPLAY or WAYLAND_DISPLAY is set, or SDL_VIDEODRIVER
// names a driver explicitly.
bool HasDisplay();

// `quartet replay --watch`: the replay played in the window, on a store of its own; the exit code.
int WatchInWindow(const CheckedReplay& checked, const GlobalOptions& globals, std::ostream& err);

}  // namespace quartet
