// Match detection: which pieces of neighbouring groups touch in one color, and their match ids.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "game/PieceKinds.h"
#include "game/rules/MatchCheck.h"
#include "game/rules/Rules.h"

namespace quartet::rules {
namespace {

// DirectionEnum values: up 0, right 1, down 2, left 3.
constexpr int kUp = 0, kRight = 1, kDown = 2, kLeft = 3;
constexpr int Bit(int side) { return 1 << side; }
constexpr int Opposite(int side) { return (side + 2) % 4; }

// Read off the size table once, for every rotation: the sides a piece touches are looked up, not
// turned. A size outside the table touches as a mini.
using RotatedSides = std::array<std::array<int, 4>, 2>;  // [reverse][rotation]
constexpr std::array<RotatedSides, kPieceSizes.size()> kSides = [] {
    std::array<RotatedSides, kPieceSizes.size()> sides{};
    for (std::size_t s = 0; s < kPieceSizes.size(); ++s)
        for (int reverse = 0; reverse < 2; ++reverse) {
            const int base = kPieceSizes[s].SideBits(reverse == 1);
            for (int r = 0; r < 4; ++r)
                sides[s][static_cast<std::size_t>(reverse)][static_cast<std::size_t>(r)] =
                    ((base << r) | (base >> (4 - r))) & 0xF;
        }
    return sides;
}();

// The side colors of a cell: for each side, a lane of one bit per color (a color modulo the lane's
// width). kPieceLanes has, for every piece kind and turn, the lowest bit of each lane of a side the
// piece touches, to be shifted by its color.
constexpr int kLaneBits = 16;
constexpr std::uint64_t kLaneMask = (std::uint64_t{1} << kLaneBits) - 1;
constexpr std::uint64_t LanesOf(int sides) {
    std::uint64_t lanes = 0;
    for (int side = 0; side < 4; ++side)
        if (sides & Bit(side)) lanes |= std::uint64_t{1} << (kLaneBits * side);
    return lanes;
}
using RotatedLanes = std::array<std::array<std::uint64_t, 4>, 2>;  // [reverse][rotation]
constexpr std::array<RotatedLanes, kPieceSizes.size()> kPieceLanes = [] {
    std::array<RotatedLanes, kPieceSizes.size()> lanes{};
    for (std::size_t s = 0; s < kPieceSizes.size(); ++s)
        for (std::size_t reverse = 0; reverse < 2; ++reverse)
            for (std::size_t r = 0; r < 4; ++r) lanes[s][reverse][r] = LanesOf(kSides[s][reverse][r]);
    return lanes;
}();
// A piece's color in a lane, as a shift from its lowest bit.
unsigned LaneShift(const Piece& p) { return static_cast<unsigned>(p.color) % kLaneBits; }
// The lanes of the sides a piece touches, each with its color's bit.
std::uint64_t SideColorsOf(const Piece& p) {
    const std::size_t row =
        p.size >= 0 && p.size < static_cast<int>(kPieceLanes.size()) ? static_cast<std::size_t>(p.size) : 0;
    return kPieceLanes[row][p.reverse ? 1 : 0][static_cast<std::size_t>(p.rotation & 3)] << LaneShift(p);
}

// The piece p of group `mine` against the pieces of the neighbouring group `theirs`; `side` is the
// side of p's cell that faces theirs.
bool MatchPiece(Pieces& mine, std::size_t p, Pieces& theirs, int side, int& counter) {
    const int across = Opposite(side);
    const int pSides = SidesOf(mine[p]);
    if (!(pSides & Bit(side))) return false;
    const int color = mine[p].color;
    // Both must reach the same half of the shared border: a common side along it.
    const int along = ~(Bit(side) | Bit(across)) & 0xF;
    bool touches = std::any_of(theirs.begin(), theirs.end(), [&](const Piece& q) {
        int qSides = SidesOf(q);
        return q.color == color && (qSides & Bit(across)) && (qSides & pSides & along);
    });
    if (!touches) return false;

    bool allLabelled = true;
    int newMatchId = mine[p].matchId;
    for (const Piece& q : theirs)
        if (q.color == color) {
            allLabelled = allLabelled && q.matchId != 0;
            newMatchId = std::max(newMatchId, q.matchId);
        }
    if (!allLabelled && mine[p].matchId == 0) newMatchId = ++counter;
    for (Piece& q : theirs)
        if (q.color == color) q.matchId = newMatchId;
    for (Piece& m : mine)
        if (m.color == color) m.matchId = newMatchId;
    return true;
}

}  // namespace

int SidesOf(const Piece& piece) {
    const std::size_t row = piece.size >= 0 && piece.size < static_cast<int>(kSides.size())
                                ? static_cast<std::size_t>(piece.size)
                                : 0;
    // The rotation's quarter, counted the positive way round for a negative one too.
    return kSides[row][piece.reverse ? 1 : 0][static_cast<std::size_t>(piece.rotation & 3)];
}

// Two neighbours can only match in a color that reaches both sides of their border. The colors
// reaching each side of a cell are cheap to know, so most pairs go without looking at their pieces.
// They are kept in one word, a lane of one bit per color for each side; colors that share a bit only
// let a pair through to the full look.
int MatchCheck::Full(BoardModel& board, std::vector<rules::Labelled>* labels) {
    const int n = board.size;
    const std::size_t cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    sideColors_.resize(cells);
    sharing_.resize(cells);
    // Cells outside the square (none in play) lose their ids too.
    for (std::size_t i = cells; i < board.cells.size(); ++i)
        if (std::optional<Group>& cell = board.cells[i])
            for (Piece& p : cell->pieces) p.matchId = 0;
    // An empty cell has no color, so it matches nothing.
    for (std::size_t i = 0; i < cells; ++i) {
        std::uint64_t mine = 0;
        if (std::optional<Group>& cell = board.cells[i])
            for (Piece& p : cell->pieces) {
                p.matchId = 0;
                mine |= SideColorsOf(p);
            }
        sideColors_[i] = mine;
    }
    labelled_.clear();
    return MarkSharing(n) ? Label(board, labels) : 0;
}

int MatchCheck::After(BoardModel& board, std::span<const std::size_t> changed,
                      std::vector<rules::Labelled>* labels) {
    // Only the cells the last check labelled hold ids, and only the changed ones have new colors.
    for (std::size_t i : labelled_)
        if (std::optional<Group>& cell = board.cells[i])
            for (Piece& p : cell->pieces) p.matchId = 0;
    for (std::size_t i : changed) {
        std::uint64_t mine = 0;
        if (const std::optional<Group>& cell = board.cells[i])
            for (const Piece& p : cell->pieces) mine |= SideColorsOf(p);
        sideColors_[i] = mine;
    }
    labelled_.clear();
    return MarkSharing(board.size) ? Label(board, labels) : 0;
}

namespace {
std::uint64_t Lane(std::uint64_t colors, int side) { return (colors >> (kLaneBits * side)) & kLaneMask; }
}  // namespace

bool MatchCheck::MarkSharing(int n) {
    // A neighbour facing the cell with side f: the colors of its side f against those of the
    // cell's opposite side. Pairs side by side, then pairs one above the other.
    const std::size_t cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    const std::size_t row = static_cast<std::size_t>(n);
    unsigned anyPair = 0;
    for (std::size_t i = 0; i < cells; ++i) sharing_[i] = 0;
    for (std::size_t i = 0; i < cells; i += row)
        for (std::size_t j = i; j + 1 < i + row; ++j) {
            const unsigned pair = Lane(sideColors_[j], kRight) & Lane(sideColors_[j + 1], kLeft) ? 1 : 0;
            sharing_[j + 1] |= static_cast<unsigned char>(pair << kRight);
            sharing_[j] |= static_cast<unsigned char>(pair << kLeft);
            anyPair |= pair;
        }
    for (std::size_t j = 0; j + row < cells; ++j) {
        const unsigned pair = Lane(sideColors_[j], kUp) & Lane(sideColors_[j + row], kDown) ? 1 : 0;
        sharing_[j + row] |= static_cast<unsigned char>(pair << kUp);
        sharing_[j] |= static_cast<unsigned char>(pair << kDown);
        anyPair |= pair;
    }
    // The cells that may match, in board order.
    sharingCells_.clear();
    if (anyPair)
        for (std::size_t i = 0; i < cells; ++i)
            if (sharing_[i]) sharingCells_.push_back(i);
    return anyPair != 0;
}

int MatchCheck::Label(BoardModel& board, std::vector<rules::Labelled>* labels) {
    const std::size_t n = static_cast<std::size_t>(board.size);
    // The neighbours in board order, each with the side of it that faces this cell; a cell has a
    // side's bit only where that neighbour is on the board.
    struct Neighbour {
        int facing;
        bool before;
        std::size_t distance;
    };
    const Neighbour neighbours[] = {{kUp, true, n}, {kRight, true, 1}, {kLeft, false, 1}, {kDown, false, n}};
    bool found = false;
    for (std::size_t i : sharingCells_) {
        std::optional<Group>& here = board.cells[i];
        for (const Neighbour& nb : neighbours) {
            if (!(sharing_[i] & Bit(nb.facing))) continue;
            std::optional<Group>& there = board.cells[nb.before ? i - nb.distance : i + nb.distance];
            // Only a piece touching its side facing here, in a color that reaches this cell's side
            // facing there, can match.
            const std::uint64_t reaching = Lane(sideColors_[i], Opposite(nb.facing));
            for (std::size_t p = 0; p < there->pieces.size(); ++p)
                if ((reaching & Lane(SideColorsOf(there->pieces[p]), nb.facing)) &&
                    MatchPiece(there->pieces, p, here->pieces, nb.facing, board.matchIdCounter))
                    found = true;
        }
    }
    if (!found) return 0;
    // Only pieces of cells that share a color with a neighbour were given an id.
    int smallest = 0;
    for (std::size_t i : sharingCells_) {
        const Pieces& pieces = board.cells[i]->pieces;
        bool any = false;
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            const int id = pieces[k].matchId;
            if (id == 0) continue;
            any = true;
            if (id < 0) continue;
            if (smallest == 0 || id < smallest) smallest = id;
            if (labels) labels->push_back({static_cast<int>(i), static_cast<int>(k), id});
        }
        if (any) labelled_.push_back(i);
    }
    return smallest;
}

int CheckMatches(BoardModel& board, std::vector<Labelled>* labels) {
    thread_local MatchCheck check;
    return check.Full(board, labels);
}

}  // namespace quartet::rules
