// The handlers only raise a flag, the one thing a signal handler may safely do; the frame loop
// reads it between frames.
#include "platform/sdl/QuitSignals.h"

#include <csignal>
#include <initializer_list>

namespace engine::sdl {

namespace {
volatile std::sig_atomic_t arrived = 0;

void OnQuitSignal(int) { arrived = 1; }
}  // namespace

void WatchQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGHUP, SIGQUIT}) sigaction(signal, &action, nullptr);
}

bool QuitSignalArrived() { return arrived != 0; }

}  // namespace engine::sdl
