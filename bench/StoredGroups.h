// Stored values of whole groups, as a cell writes them, for benchmarks that lay out a board.
#pragma once

#include <string>

#include "platform/Format.h"

namespace quartet::bench {

// Four quarter pieces, colors for the quarters upper right, lower right, lower left, upper left.
inline std::string Group(int q0, int q1, int q2, int q3) {
    std::string out;
    const int colors[4] = {q0, q1, q2, q3};
    for (int q = 0; q < 4; ++q) {
        if (q) out += "-";
        out += "0," + engine::FormatInt(q) + "," + engine::FormatInt(colors[q]) + ",False";
    }
    return out;
}

// Four quarter pieces, all in `color`.
inline std::string Block(int color) { return Group(color, color, color, color); }

}  // namespace quartet::bench
