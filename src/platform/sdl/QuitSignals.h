// SIGHUP (the terminal closed) and SIGQUIT end the window's game as SIGTERM does, through the same
// quit path that saves the board; SDL itself turns only SIGINT and SIGTERM into SDL_QUIT.
#pragma once

namespace engine::sdl {

// Installs the handlers; call once before the frame loop starts.
void WatchQuitSignals();
// One of the watched signals has arrived since WatchQuitSignals().
bool QuitSignalArrived();

}  // namespace engine::sdl
