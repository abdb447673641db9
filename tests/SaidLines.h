// Collects the one-line messages reported on this thread while it lives (the app's included),
// as text with one line each, for tests that check what the game says.
#pragma once

#include <string>

#include "platform/Diagnostics.h"

class SaidLines {
public:
    std::string Text() const {
        std::string text;
        for (const std::string& line : lines_.lines) text += line + "\n";
        return text;
    }

private:
    engine::RecordingDiagnostics lines_;
    engine::DiagnosticsScope scope_{lines_};
};
