// ClipboardShareSheet: the desktop's way to share, SDL's clipboard.
#pragma once

#include "platform/ShareSheet.h"

namespace engine::sdl {

class ClipboardShareSheet : public ShareSheet {
public:
    ShareOutcome Share(const std::string& text) override;
};

}  // namespace engine::sdl
