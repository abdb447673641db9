// The stored board: the one reader of the cells the store holds for an n x n board, each cell's
// records in board order as the rules take them.
#pragma once

#include <vector>

#include "game/CellRecord.h"

namespace quartet {

// The valid records of every cell key of the board; each record a stored value drops is said in a
// line naming its key.
std::vector<std::vector<CellRecord>> ReadStoredBoard(int n);

}  // namespace quartet
