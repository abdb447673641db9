// Putting a shared text on the clipboard through SDL.
#include "platform/sdl/ClipboardShareSheet.h"

#include <SDL.h>

#include "platform/Diagnostics.h"

namespace engine::sdl {

ShareOutcome ClipboardShareSheet::Share(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return ShareOutcome::Copied;
    ReportLine() << "quartet: cannot put the shared text on the clipboard: " << SDL_GetError();
    return ShareOutcome::Failed;
}

}  // namespace engine::sdl
