// BrowserShareSheet: the page's way to share: the phone's share sheet (navigator.share) where the
// browser has one, else the clipboard (navigator.clipboard.writeText).
#pragma once

#include "platform/ShareSheet.h"

namespace engine::web {

class BrowserShareSheet : public ShareSheet {
public:
    ShareOutcome Share(const std::string& text) override;
};

}  // namespace engine::web
