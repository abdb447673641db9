// Handing a shared text to the browser. Both ways answer later (a promise); the press that asked
// is the user gesture they need, and a refusal (the player closing the sheet, a page not allowed
// the clipboard) is only said in the console.
#include "platform/web/BrowserShareSheet.h"

#include <emscripten.h>

namespace engine::web {

namespace {

// 2: the share sheet opened; 1: copying to the clipboard; 0: neither is there.
// clang-format off
EM_JS(int, quartet_share_text, (const char* text), {
    const shared = UTF8ToString(text);
    try {
        if (typeof navigator.share === "function") {
            navigator.share({ text: shared }).catch((e) => console.info("quartet: not shared:", e.name));
            return 2;
        }
        if (navigator.clipboard && typeof navigator.clipboard.writeText === "function") {
            navigator.clipboard.writeText(shared).catch((e) => console.warn("quartet: not copied:", e.name));
            return 1;
        }
    } catch (e) {
        console.warn("quartet: cannot share:", e.name);
    }
    return 0;
});
// clang-format on

}  // namespace

ShareOutcome BrowserShareSheet::Share(const std::string& text) {
    switch (quartet_share_text(text.c_str())) {
        case 2:
            return ShareOutcome::SheetOpened;
        case 1:
            return ShareOutcome::Copied;
        default:
            return ShareOutcome::Failed;
    }
}

}  // namespace engine::web
