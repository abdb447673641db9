// Page visibility and pagehide listeners.
#include "platform/web/PageLifecycle.h"

#include <emscripten.h>

namespace engine::web {

namespace {

App* watched = nullptr;

enum PageEvent { Hidden = 0, Visible = 1, HiddenToCache = 2, Unloaded = 3 };

// clang-format off
EM_JS(void, quartet_watch_page, (), {
    document.addEventListener("visibilitychange", function() {
        _quartet_page_event(document.visibilityState === "hidden" ? 0 : 1);
    });
    window.addEventListener("pagehide", function(e) { _quartet_page_event(e.persisted ? 2 : 3); });
    window.addEventListener("pageshow", function(e) {
        if (e.persisted) _quartet_page_event(1);
    });
});
// clang-format on

}  // namespace

void WatchPageLifecycle(App& app) {
    watched = &app;
    quartet_watch_page();
}

}  // namespace engine::web

// Called by the listeners; runs at once, because after pagehide no frame may follow.
extern "C" EMSCRIPTEN_KEEPALIVE void quartet_page_event(int event) {
    engine::App* app = engine::web::watched;
    if (!app) return;
    switch (event) {
        case engine::web::Hidden:
        case engine::web::HiddenToCache:
            app->NotifyFocus(false);
            break;
        case engine::web::Visible:
            app->NotifyFocus(true);
            break;
        case engine::web::Unloaded:
            app->NotifyQuit();
            break;
        default:
            break;
    }
}
