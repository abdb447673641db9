// The board as plain data: cells in board order (y ascending, then x), each empty or holding a group
// of pieces in creation order, with the match-id counter, the score, the combo and the difficulty in
// force. Copyable, so a bot can try a swipe on a copy; the rules that change it are in Rules.h.
#pragma once

#include <optional>
#include <vector>

#include "game/rules/Difficulty.h"
#include "game/rules/InlineList.h"
#include "platform/Swipe.h"

namespace quartet::rules {

// The direction of a swipe, as the input gives it.
using engine::Swipe;
inline constexpr Swipe kSwipes[] = {Swipe::Left, Swipe::Up, Swipe::Right, Swipe::Down};

struct Piece {
    int size = 0;  // a JelSize: its row in kPieceSizes
    int rotation = 0;
    int color = 1;
    bool reverse = false;
    int matchId = 0;
    constexpr bool operator==(const Piece&) const = default;
};

// A group's pieces, kept inside the cell (InlineList.h).
using Pieces = InlineList<Piece>;

// An occupied cell; a group may hold no piece at all (a shape draw that picks nothing).
struct Group {
    Pieces pieces;
    bool operator==(const Group&) const = default;
};

struct BoardModel {
    int size = 0;
    std::vector<std::optional<Group>> cells;
    // The last match id handed out; it only grows, across games.
    int matchIdCounter = 0;
    int score = 0;
    int combo = 0;
    // The board's values before any difficulty is read.
    Difficulty difficulty{1, {1}, {100}};
    bool gameOver = false;

    int Index(int x, int y) const { return y * size + x; }
    bool AllEmpty() const;
    bool AllOccupied() const;
    int EmptyCount() const;
};

}  // namespace quartet::rules
