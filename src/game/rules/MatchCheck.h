// A check of the board kept between the checks of one turn: each cell's half-side colors, the
// neighbour pairs that may match and the cells whose pieces hold match ids. After a blast only the
// blasted cells and the pairs they are in are read again; the labelling itself is the same as a
// check of the whole board.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/rules/BoardModel.h"
#include "game/rules/Turn.h"

namespace quartet::rules {

class MatchCheck {
public:
    // The colors reaching the halves of a cell's sides: those of its left and right sides in one
    // word, those of its up and down sides in the other (Match.cpp lays out the lanes).
    struct Halves {
        std::uint64_t across = 0;
        std::uint64_t upDown = 0;
    };

    // Clears every match id and checks every cell (CheckMatches).
    int Full(BoardModel& board, std::vector<Labelled>* labels);
    // The same when the cells of the square that hold a group are exactly `occupied`, in any order.
    int Full(BoardModel& board, std::span<const std::size_t> occupied, std::vector<Labelled>* labels);
    // The same on a board that has changed since this object's last check of it only in the cells
    // `changed`, in any order.
    int After(BoardModel& board, std::span<const std::size_t> changed, std::vector<Labelled>* labels);
    // The cells whose pieces hold match ids since the last check, in board order.
    std::span<const std::size_t> Labelled() const { return labelled_; }

private:
    // Whether the pair of cell i and the next cell across, and that of cell i and the one above,
    // may match, from their half-side colors.
    struct Pairs {
        bool across = false;
        bool up = false;
    };
    Pairs PairsOf(std::size_t i) const;
    // Cell i's bits of across_ and up_ set or cleared from PairsOf.
    void MarkPairs(std::size_t i);
    int Label(BoardModel& board, std::vector<rules::Labelled>* labels);

    int size_ = 0;
    // Every cell's half-side colors, and a row of empty cells after the last, so a pair reaching
    // past the board finds no color.
    std::vector<Halves> halves_;
    // The cells whose halves may hold colors.
    std::vector<std::size_t> colored_;
    // Every color on the board has a bit of its own in the lanes.
    bool ownBits_ = true;
    // One bit per cell in board order: the pair of that cell and the next one across, or the one
    // above, may match.
    std::vector<std::uint64_t> across_;
    std::vector<std::uint64_t> up_;
    // The cells in a pair that may match, the sides their neighbours in those pairs face them
    // with, each one's place in that list, and the ids given so far per place and color.
    std::vector<std::size_t> sharingCells_;
    std::vector<unsigned char> facings_;
    std::vector<std::size_t> slotOf_;
    std::vector<int> colorIds_;
    std::vector<std::size_t> labelled_;
    std::vector<std::size_t> occupied_;
};

}  // namespace quartet::rules
