// JellyLayout: decides which jelly quarters of a group are drawn as one blob. Each quarter is
// drawn in its own mesh space (the upper-right quarter of a unit cell, x and y in [0, 0.5]), so
// its two inner edges are the x = 0 and y = 0 sides. Two settled quarters of one group and one
// color that share an inner edge are joined along it; a quarter joined on both inner edges whose
// diagonal partner has another color gets a notch at the cell centre, so the gap around the
// other color stays even.
#pragma once

#include <span>
#include <vector>

#include "look/EngineNames.h"
#include "platform/Math.h"

namespace quartet::look {

struct QuarterInfo {
    const void* group = nullptr;  // quarters join only within one group
    Mat4 toGroup;                 // the quarter's mesh space to its group's space
    Color color;
    bool settled = true;  // resting in its cell (not thrown, not popping in)
};

struct QuarterJoin {
    bool joinX = false;  // joined across its mesh-space x = 0 edge
    bool joinY = false;  // joined across its mesh-space y = 0 edge
    bool notch = false;
    int blob = -1;      // joined quarters share the index; every quarter has one
    int quadrant = -1;  // 0 upper right, 1 lower right, 2 lower left, 3 upper left; -1 off its place
};

// The quadrant of the cell whose centre lies near a group-space point, or -1.
int QuadrantAt(Vec3 groupPoint);

std::vector<QuarterJoin> JoinQuarters(std::span<const QuarterInfo> quarters);

}  // namespace quartet::look
