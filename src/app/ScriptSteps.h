// The steps of a headless or screenshot run ("L", "drag:120,-40", "wait:1.5", "tap:settings", ...),
// parsed strictly: a step that does not parse is named in a one-line error and nothing runs.
#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Result.h"

namespace quartet {

struct ScriptStep {
    enum class Kind { Swipe, Drag, Wait, Focus, Restart, Tap };
    Kind kind = Kind::Wait;
    std::string text;    // the step as written
    engine::Vec2 delta;  // Swipe (300 px that way) and Drag
    float seconds = 0;   // Wait
    std::string target;  // Tap: the button id ("settings", "level-3", ...)
};

engine::Result<ScriptStep> ParseScriptStep(const std::string& text);
engine::Result<std::vector<ScriptStep>> ParseScriptSteps(const std::vector<std::string>& texts);

// The button ids that `tap:` accepts besides `level=K`.
const std::vector<std::string>& TapTargets();

}  // namespace quartet
