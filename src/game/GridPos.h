// A cell's place on the board: x is the column (grows to the right), y the row (grows upward).
#pragma once

#include <string>

#include "platform/Format.h"
#include "state/StoredKeys.h"

namespace quartet {

struct GridPos {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const GridPos&) const = default;
};

// The preference-store key of the cell at p, "x,y".
inline std::string CellKey(GridPos p) { return keys::CellKey(p.x, p.y); }

}  // namespace quartet
