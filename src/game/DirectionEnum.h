// The four sides of a cell, clockwise from the top: +1 (mod 4) turns a quarter clockwise, +2 gives
// the opposite side. The member names are also the stems of the pieces' move triggers.
#pragma once

#include <string>

namespace quartet {

enum class DirectionEnum { up = 0, right = 1, down = 2, left = 3 };

inline DirectionEnum TurnClockwise(DirectionEnum d, int quarters) {
    return static_cast<DirectionEnum>(((static_cast<int>(d) + quarters) % 4 + 4) % 4);
}

inline std::string NameOf(DirectionEnum d) {
    switch (d) {
        case DirectionEnum::up:
            return "up";
        case DirectionEnum::right:
            return "right";
        case DirectionEnum::down:
            return "down";
        case DirectionEnum::left:
            return "left";
    }
    return "up";
}

}  // namespace quartet
