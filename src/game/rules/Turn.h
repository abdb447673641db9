// The record of what a turn did, in the order it happened: the slides, the spawn, the match ids each
// check gave, every blast pass (its groups' thrown pieces with their spins, the growth, which groups
// leave) and the close of the turn. The rules grow it while they decide; the board plays it back.
#pragma once

#include <array>
#include <boost/container/small_vector.hpp>
#include <optional>
#include <vector>

#include "game/rules/BoardModel.h"

namespace quartet::rules {

// A thrown piece's spin in degrees a second about each axis.
using Spin = std::array<int, 3>;

// A group went from one cell to another (indices in board order).
struct Slid {
    int from = 0;
    int to = 0;
    bool operator==(const Slid&) const = default;
};

// A new random group, its pieces in creation order.
struct Spawned {
    int cell = 0;
    Pieces pieces;
    bool operator==(const Spawned&) const = default;
};

// A check gave the piece at `piece` of the group on `cell` a match id (pieces left at 0 are not
// listed: every check starts from all zeros).
struct Labelled {
    int cell = 0;
    int piece = 0;
    int matchId = 0;
    bool operator==(const Labelled&) const = default;
};

// The piece at `piece` grew the reverse way or not; `added` is the new quarter, appended to the
// group's list (the thrown pieces still in it).
struct Grew {
    int piece = 0;
    bool reverse = false;
    Piece added;
    bool operator==(const Grew&) const = default;
};

// One group's part of a blast pass: the pieces thrown (indices into the list the blast began with)
// and their spins, in throwing order, the growth in order, and whether the whole group leaves. A
// group in play has at most four pieces, so the lists are kept inline.
struct GroupBlast {
    int cell = 0;
    boost::container::small_vector<int, 4> thrown;
    boost::container::small_vector<Spin, 4> spins;
    boost::container::small_vector<Grew, 4> grew;
    bool leaves = false;
    bool operator==(const GroupBlast&) const = default;
};

// One pass of the chain: the match id blasted, its color, the combo it scores at, the score after
// it, the groups in board order, and the ids of the check that follows it.
struct BlastPass {
    int matchId = 0;
    int color = 0;
    int combo = 0;
    int scoreAfter = 0;
    std::vector<GroupBlast> groups;
    std::vector<Labelled> nextCheck;
    bool operator==(const BlastPass&) const = default;
};

// A group placed on the board as it starts: stored, or drawn where a stored color is -1.
struct Placed {
    int cell = 0;
    Pieces pieces;
    bool operator==(const Placed&) const = default;
};

struct Turn {
    // The start of a board: the groups it was built with, in board order (nothing for a swipe).
    std::vector<Placed> placed;
    std::vector<Slid> slides;
    // The swipe's new group, or the one on a board that starts empty.
    std::optional<Spawned> spawn;
    std::vector<Labelled> firstCheck;
    std::vector<BlastPass> passes;
    // The group spawned when a chain leaves the board empty.
    std::optional<Spawned> refill;
    Difficulty difficulty;
    bool gameOver = false;
    // The points the turn scored.
    int points = 0;

    bool Moved() const { return !slides.empty(); }
    int Blasts() const { return static_cast<int>(passes.size()); }
    bool operator==(const Turn&) const = default;
};

}  // namespace quartet::rules
