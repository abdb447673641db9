// The 8 x 8 board of the three-blast chain, shared by the animated game's benchmark and the
// model's: rows 0, 3 and 6 each hold two blocks of one color with a gap between them, which a left
// swipe closes; rows 1, 4 and 7 hold blocks that never match, so the board is busy as in a game.
#pragma once

#include <string>
#include <vector>

#include "StoredGroups.h"

namespace quartet::bench {

// New groups come in color 1 only, which the pairs never use, so the chain is the same every time.
inline const char* kChainLevel =
    "{\"boardSize\": 8, \"difficultyLevels\": [{\"scoreThreshold\": 0, \"colorCount\": 1, "
    "\"shapeTypes\": [1], \"shapePercents\": [100]}]}";

// The stored value of every cell in board order.
inline std::vector<std::string> ChainBoardCells() {
    std::vector<std::string> cells(64);
    auto at = [&](int x, int y) -> std::string& { return cells[static_cast<std::size_t>(y * 8 + x)]; };
    const int pairColor[] = {2, 3, 4};
    for (int i = 0; i < 3; ++i) {
        at(0, i * 3) = Block(pairColor[i]);
        at(2, i * 3) = Block(pairColor[i]);
    }
    // Fillers in colors 5 to 9 with no two alike side by side or above.
    for (int y : {1, 4, 7})
        for (int x = 0; x < 5; ++x) at(x, y) = Block(5 + (x + y) % 5);
    return cells;
}

}  // namespace quartet::bench
