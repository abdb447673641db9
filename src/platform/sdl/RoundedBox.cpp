// Box outlines with rounded or notched corners.
#include "platform/sdl/RoundedBox.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {
// Turns boxes and ellipses into points appended to the caller's vector. AppendOutline walks the
// four corners and emits a square cut or an arc for each, and SegmentsFor picks the arc's segment
// count from its size on screen.
constexpr float kPi = 3.14159265358979f;
}

void AppendOutline(const RoundedBox& box, const std::array<int, 4>& segments, std::vector<Vec2>& out) {
    const Vec2 corner[4] = {
        {box.xmin, box.ymin}, {box.xmax, box.ymin}, {box.xmax, box.ymax}, {box.xmin, box.ymax}};
    // Unit steps from each corner into the box.
    const Vec2 inward[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    const float maxRadius = std::max(0.0f, std::min(box.xmax - box.xmin, box.ymax - box.ymin) / 2);
    for (int c = 0; c < 4; ++c) {
        Vec2 p = corner[c], in = inward[c];
        if (box.notch[c] > 0) {
            float n = box.notch[c];
            // The side arrived along: vertical at the lower-left and upper-right corners.
            bool fromVertical = c == kLowerLeft || c == kUpperRight;
            Vec2 a = fromVertical ? Vec2{p.x, p.y + in.y * n} : Vec2{p.x + in.x * n, p.y};
            Vec2 b = fromVertical ? Vec2{p.x + in.x * n, p.y} : Vec2{p.x, p.y + in.y * n};
            out.push_back(a);
            out.push_back({p.x + in.x * n, p.y + in.y * n});
            out.push_back(b);
            continue;
        }
        float r = std::clamp(box.radius[c], 0.0f, maxRadius);
        int k = std::max(segments[c], 0);
        Vec2 centre{p.x + in.x * r, p.y + in.y * r};
        // Corner 0 starts at 180 degrees and each next one 90 further on, so the lower-right arc
        // runs from 270 to 360.
        float a0 = kPi + kPi / 2 * static_cast<float>(c);
        for (int i = 0; i <= k; ++i) {
            // With no segments the single point sits in the middle of the arc, at 45 degrees.
            float a = k == 0 ? a0 + kPi / 4 : a0 + kPi / 2 * static_cast<float>(i) / static_cast<float>(k);
            out.push_back(centre + Vec2{std::cos(a), std::sin(a)} * r);
        }
    }
}

int SegmentsFor(float radiusPixels) {
    if (radiusPixels < 0.75f) return 1;
    // A chord over the angle s strays r(1 - cos(s/2)) from its arc; this solves for 0.33 pixels.
    // Radius 10 gives a step of about 0.515, hence 4 segments.
    float step = 2 * std::acos(std::max(0.0f, 1 - 0.33f / radiusPixels));
    return std::clamp(static_cast<int>(std::ceil(kPi / 2 / step)), 1, 16);
}

void AppendEllipse(Vec2 centre, Vec2 radii, int n, std::vector<Vec2>& out) {
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        out.push_back(centre + Vec2{std::cos(a) * radii.x, std::sin(a) * radii.y});
    }
}

}  // namespace engine::sdl
