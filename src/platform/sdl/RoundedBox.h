// RoundedBox: outlines of axis-aligned boxes with a radius per corner, or a small square notch
// cut into a corner, in any 2-D frame; and the number of arc segments a radius needs on screen.
#pragma once

#include <array>
#include <vector>

#include "platform/Math.h"

namespace engine::sdl {

// Corners counter-clockwise (y up) from the lower left.
enum Corner { kLowerLeft = 0, kLowerRight = 1, kUpperRight = 2, kUpperLeft = 3 };

struct RoundedBox {
    float xmin = 0, ymin = 0, xmax = 1, ymax = 1;
    std::array<float, 4> radius{0, 0, 0, 0};
    std::array<float, 4> notch{0, 0, 0, 0};  // > 0: a concave square cut instead of a curve
};

// Appends the outline counter-clockwise: segments[c] + 1 points per rounded corner, 3 per notch.
// Boxes built with the same segment counts give outlines of equal length, point for point.
void AppendOutline(const RoundedBox& box, const std::array<int, 4>& segments, std::vector<Vec2>& out);

// Arc segments for a quarter circle of this radius in window pixels, keeping the chord within a
// third of a pixel of the arc.
int SegmentsFor(float radiusPixels);

// n points of an ellipse, counter-clockwise from the +x axis.
void AppendEllipse(Vec2 centre, Vec2 radii, int n, std::vector<Vec2>& out);

}  // namespace engine::sdl
