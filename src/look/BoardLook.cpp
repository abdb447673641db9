// The tray's and the wells' shapes and shades.
#include "look/BoardLook.h"

#include <algorithm>

#include "game/Palette.h"

namespace quartet::look {
namespace {

using engine::Color;

// A mesh without materials and one whose first material holds Color's default both compare equal
// here, so both get the palette's shades.
bool IsDefault(Color c) { return c == Color{}; }
Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color ColorOf(const engine::MeshRenderer& mesh) {
    return mesh.materials.empty() ? Color{} : mesh.materials.front().color;
}

}  // namespace

engine::sdl::MeshStyle TrayStyle(const engine::MeshRenderer& mesh) {
    const Color set = ColorOf(mesh);
    const float w = mesh.size.x, h = mesh.size.y;
    engine::sdl::MeshStyle style;
    style.box = {-w / 2, -h / 2, w / 2, h / 2, {}, {}};
    // Six percent of the shorter side, capped at 0.4: a 4 by 5 tray gets 0.24, and an 8 by 8 one
    // stops at the cap.
    style.radius = std::min(0.4f, 0.06f * std::min(w, h));
    style.top = IsDefault(set) ? palette::kTrayTop : engine::Lerp(set, Color{1, 1, 1, set.a}, 0.05f);
    style.bottom = IsDefault(set) ? palette::kTrayBottom : Scaled(set, 0.92f);
    style.rim = engine::Lerp(style.top, Color{1, 1, 1, style.top.a}, 0.12f);
    style.rimWidth = 0.05f;
    style.shadow = true;
    return style;
}

engine::sdl::MeshStyle WellStyle(const engine::MeshRenderer& mesh) {
    const Color set = ColorOf(mesh);
    const float w = mesh.size.x, h = mesh.size.y;
    // Taken off every side, so a 1 by 1 well is drawn 0.93 wide and leaves a strip of tray around
    // it.
    const float inset = 0.035f * std::min(w, h);
    engine::sdl::MeshStyle style;
    style.box = {-w / 2 + inset, -h / 2 + inset, w / 2 - inset, h / 2 - inset, {}, {}};
    style.radius = 0.15f * std::min(w, h);
    // The shading runs opposite to the tray's: the top is the darker end, which makes the well
    // look sunken rather than raised.
    style.top = IsDefault(set) ? palette::kWellTop : Scaled(set, 0.92f);
    style.bottom = IsDefault(set) ? palette::kWellBottom : set;
    style.rim = IsDefault(set) ? palette::kWellRim : Scaled(set, 0.8f);
    style.rimWidth = 0.05f * std::min(w, h);
    return style;
}

}  // namespace quartet::look
