// The live board read into the rules' model: its cells and pieces, the score, the combo, the
// match-id counter and the difficulty in force. Lets tools compare the animated game to the model.
#pragma once

#include "game/rules/BoardModel.h"

namespace quartet {

class Board;

rules::BoardModel BoardModelOf(const Board& board);

}  // namespace quartet
