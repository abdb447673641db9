// The board as plain data: cells in board order (y ascending, then x), each empty or holding a group
// of pieces in creation order, with the match-id counter, the score, the combo and the difficulty in
// force. Copyable, so a bot can try a swipe on a copy; the rules that change it are in Rules.h.
#pragma once

#include <cstdint>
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

// What a check of the board reads of a whole group, kept with its pieces: the colors reaching the
// halves of its sides (in the lanes Match.cpp lays out), its pieces' match ids together, and whether
// every color of it has a lane bit of its own.
struct GroupColors {
    std::uint64_t across = 0;
    std::uint64_t upDown = 0;
    int ids = 0;
    bool ownBits = true;
    // Adds one more piece to `so`.
    static void Add(GroupColors& so, const Piece& piece);
};

// A group's pieces, kept inside the cell with their colors' fold (InlineList.h).
using Pieces = InlineList<Piece, GroupColors>;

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
