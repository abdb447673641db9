// PageLifecycle: the page's visibility and its unloading, as the app's focus and quit
// notifications, so the board and the store are saved before a phone puts the tab away. A hidden
// page is a lost focus (the store flushes at once) and a visible one regains it. pagehide is a
// quit, unless the page only goes into the back-forward cache and may come back, which is a lost
// focus: the game must go on exactly as it was when the player returns.
#pragma once

#include "platform/App.h"

namespace engine::web {

// Listens for the rest of the page's life; the app must live as long.
void WatchPageLifecycle(App& app);

}  // namespace engine::web
