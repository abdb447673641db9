// The browser's diagnostics: each one-line message as a warning on the page's console.
#pragma once

#include "platform/Diagnostics.h"

namespace engine::web {

class ConsoleDiagnostics : public Diagnostics {
public:
    void Report(const std::string& line) override;
};

}  // namespace engine::web
