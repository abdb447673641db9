// The stored board: the one reader of the cells the store holds for an n x n board, each cell's
// records in board order as the rules take them; a model's cells in the form the store holds; and
// the one writer, which stores a model's board and score together.
#pragma once

#include <string>
#include <vector>

#include "game/CellRecord.h"
#include "game/rules/BoardModel.h"

namespace quartet {

// The valid records of every cell key of the board; each record a stored value drops is said in a
// line naming its key.
std::vector<std::vector<CellRecord>> ReadStoredBoard(int n);

// Each cell of the model as the game stores it, in board order ("" for an empty cell).
std::vector<std::string> StoredCellValues(const rules::BoardModel& board);

// Stores every cell of the model's board and its score, which so always belong together (only
// what changed reaches the next commit). A model of no cells stores only its score.
void WriteStoredBoard(const rules::BoardModel& board);

}  // namespace quartet
