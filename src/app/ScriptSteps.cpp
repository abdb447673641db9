// Parsing of script steps.
#include "app/ScriptSteps.h"

#include <algorithm>
#include <cmath>

#include "platform/Format.h"

namespace quartet {

namespace {

// Turns the text of script steps into typed records, or into a one-line error that quotes the step
// at fault. A step is matched first as a whole word, then split at its first colon into a verb and
// an argument, which that verb's branch checks for range. The list parser runs the single-step
// parser over the texts in order and gives up at the first failure. No state is kept between calls
// except a constant table of button ids.
constexpr float kSwipePixels = 300;

engine::Result<ScriptStep> Fail(const std::string& text, const std::string& why) {
    return engine::Result<ScriptStep>::Fail("bad step \"" + text + "\": " + why);
}

}  // namespace

const std::vector<std::string>& TapTargets() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> targets{
        "restart-game", "confirm",   "settings",  "sound", "vibrate", "symbols",
        "motion",       "howto",     "tutorial",  "back",  "close",   "levels",
        "next-level",   "page-next", "page-prev", "daily", "stats",   "share"};
    return targets;
}

engine::Result<ScriptStep> ParseScriptStep(const std::string& text) {
    ScriptStep s;
    s.text = text;
    if (text == "L" || text == "U" || text == "R" || text == "D") {
        s.kind = ScriptStep::Kind::Swipe;
        switch (text[0]) {
            case 'L':
                s.delta = {-kSwipePixels, 0};
                break;
            case 'U':
                // Up is positive y here, so "U" gives {0, 300} and "D" gives {0, -300}.
                s.delta = {0, kSwipePixels};
                break;
            case 'R':
                s.delta = {kSwipePixels, 0};
                break;
            default:
                s.delta = {0, -kSwipePixels};
        }
        return s;
    }
    if (text == "focus") {
        s.kind = ScriptStep::Kind::Focus;
        return s;
    }
    if (text == "restart") {
        s.kind = ScriptStep::Kind::Restart;
        return s;
    }
    auto colon = text.find(':');
    if (colon == std::string::npos)
        return Fail(text, "expected L, U, R, D, drag:DX,DY, wait:S, focus, restart or tap:ID");
    // Only the first colon splits: "drag:120,-40" gives the verb "drag" and the argument
    // "120,-40".
    std::string verb = text.substr(0, colon), arg = text.substr(colon + 1);
    if (verb == "wait") {
        auto v = engine::ParseDouble(arg);
        // NaN passes both range comparisons, so isfinite has to refuse it.
        if (!v || !std::isfinite(*v) || *v < 0 || *v > 3600)
            return Fail(text, "wait takes seconds from 0 to 3600");
        s.kind = ScriptStep::Kind::Wait;
        s.seconds = static_cast<float>(*v);
        return s;
    }
    if (verb == "drag") {
        auto comma = arg.find(',');
        if (comma == std::string::npos) return Fail(text, "drag takes DX,DY in pixels");
        auto dx = engine::ParseDouble(arg.substr(0, comma)), dy = engine::ParseDouble(arg.substr(comma + 1));
        if (!dx || !dy || !std::isfinite(*dx) || !std::isfinite(*dy) || std::fabs(*dx) > 10000 ||
            std::fabs(*dy) > 10000)
            return Fail(text, "drag takes DX,DY in pixels, each within ±10000");
        s.kind = ScriptStep::Kind::Drag;
        s.delta = {static_cast<float>(*dx), static_cast<float>(*dy)};
        return s;
    }
    if (verb == "tap") {
        s.kind = ScriptStep::Kind::Tap;
        if (arg.rfind("level=", 0) == 0) {
            // The prefix "level=" is six characters long, so "level=3" leaves "3" and the target
            // becomes "level-3". There is no upper limit here, and "tap:level-3" is refused
            // because that id is not in the table.
            auto k = engine::ParseInt(arg.substr(6));
            if (!k || *k < 1) return Fail(text, "tap:level=K takes a level entry number from 1");
            s.target = "level-" + engine::FormatInt(*k);
            return s;
        }
        const auto& known = TapTargets();
        if (std::find(known.begin(), known.end(), arg) == known.end())
            return Fail(text,
                        "tap takes restart-game, confirm, settings, sound, vibrate, symbols, motion, close, "
                        "levels, page-next, page-prev, next-level, daily, stats, share or level=K");
        s.target = arg;
        return s;
    }
    return Fail(text, "unknown step");
}

engine::Result<std::vector<ScriptStep>> ParseScriptSteps(const std::vector<std::string>& texts) {
    std::vector<ScriptStep> steps;
    for (const std::string& t : texts) {
        auto s = ParseScriptStep(t);
        // The error already quotes the step, so it is passed on unchanged and the steps parsed
        // before it are dropped. An empty list of texts gives an empty list of steps.
        if (!s) return engine::Result<std::vector<ScriptStep>>::Fail(s.error());
        steps.push_back(*s);
    }
    return steps;
}

}  // namespace quartet
