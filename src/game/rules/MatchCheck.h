// A check of the board kept between the checks of one turn: each cell's side colors and the cells
// whose pieces hold match ids. After a blast only the blasted cells are read again; the labelling
// itself is the same as a check of the whole board.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/rules/BoardModel.h"
#include "game/rules/Turn.h"

namespace quartet::rules {

class MatchCheck {
public:
    // Clears every match id and checks every cell (CheckMatches).
    int Full(BoardModel& board, std::vector<Labelled>* labels);
    // The same on a board that has changed since this object's last check of it only in the cells
    // `changed`, in any order.
    int After(BoardModel& board, std::span<const std::size_t> changed, std::vector<Labelled>* labels);
    // The cells whose pieces hold match ids since the last check, in board order.
    std::span<const std::size_t> Labelled() const { return labelled_; }

private:
    // Which neighbours may match (one bit per side a neighbour faces the cell with), from the side
    // colors; false when no pair may.
    bool MarkSharing(int n);
    int Label(BoardModel& board, std::vector<rules::Labelled>* labels);

    std::vector<std::uint64_t> sideColors_;
    std::vector<unsigned char> sharing_;
    std::vector<std::size_t> sharingCells_;
    std::vector<std::size_t> labelled_;
};

}  // namespace quartet::rules
