// Stored values of whole groups, as a cell writes them, for tests that lay out a board.
#pragma once

#include <string>

#include "platform/Format.h"

// Four quarter pieces, all in `color`.
inline std::string Block(int color) {
    std::string c = engine::FormatInt(color);
    return "0,0," + c + ",False-0,1," + c + ",False-0,2," + c + ",False-0,3," + c + ",False";
}

// Right half {0, 1} in `right`, left half {2, 3} in `left`.
inline std::string Halves(int right, int left) {
    std::string r = engine::FormatInt(right), l = engine::FormatInt(left);
    return "0,0," + r + ",False-0,1," + r + ",False-0,2," + l + ",False-0,3," + l + ",False";
}
