// Match detection: which pieces of neighbouring groups touch in one color, and their match ids.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "game/PieceKinds.h"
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
// width). kSideLanes[sides] has the lowest bit of each lane in `sides`, to be shifted by a color.
constexpr int kLaneBits = 16;
constexpr std::uint64_t kLaneMask = (std::uint64_t{1} << kLaneBits) - 1;
constexpr std::array<std::uint64_t, 16> kSideLanes = [] {
    std::array<std::uint64_t, 16> lanes{};
    for (int sides = 0; sides < 16; ++sides)
        for (int side = 0; side < 4; ++side)
            if (sides & Bit(side))
                lanes[static_cast<std::size_t>(sides)] |= std::uint64_t{1} << (kLaneBits * side);
    return lanes;
}();
// A piece's color in a lane, in its lowest one.
std::uint64_t LaneBit(const Piece& p) {
    return std::uint64_t{1} << (static_cast<unsigned>(p.color) % kLaneBits);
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

int CheckMatches(BoardModel& board, std::vector<Labelled>* labels) {
    // Two neighbours can only match in a color that reaches both sides of their border. The colors
    // reaching each side of a cell are cheap to know, so most pairs go without looking at their
    // pieces. They are kept in one word, a lane of one bit per color for each side; colors that
    // share a bit only let a pair through to the full look.
    const int n = board.size;
    const std::size_t cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    thread_local std::vector<std::uint64_t> sideColors;
    thread_local std::vector<unsigned char> sharing;
    const std::size_t used = std::max(board.cells.size(), cells);
    sideColors.assign(used, 0);
    sharing.assign(used, 0);
    auto lane = [](std::uint64_t colors, int side) { return (colors >> (kLaneBits * side)) & kLaneMask; };
    // Cells outside the square (none in play) lose their ids too.
    for (std::size_t i = cells; i < board.cells.size(); ++i)
        if (std::optional<Group>& cell = board.cells[i])
            for (Piece& p : cell->pieces) p.matchId = 0;
    // Each cell's side colors, and which neighbours may match it (one bit per side the neighbour
    // faces the cell with), in one pass: the left and upper neighbours are done by then. An empty
    // cell has no color, so it matches nothing.
    bool anyPair = false;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const std::size_t i = static_cast<std::size_t>(board.Index(x, y));
            std::optional<Group>& cell = board.cells[i];
            if (!cell) continue;
            std::uint64_t mine = 0;
            for (Piece& p : cell->pieces) {
                p.matchId = 0;
                mine |= kSideLanes[static_cast<std::size_t>(SidesOf(p))] * LaneBit(p);
            }
            sideColors[i] = mine;
            // A neighbour facing the cell with side f: the colors of its side f against those of
            // the cell's opposite side.
            auto mark = [&](std::size_t j, int f) {
                if (!(lane(sideColors[j], f) & lane(mine, Opposite(f)))) return;
                sharing[i] |= static_cast<unsigned char>(Bit(f));
                sharing[j] |= static_cast<unsigned char>(Bit(Opposite(f)));
                anyPair = true;
            };
            if (x > 0) mark(i - 1, kRight);
            if (y > 0) mark(i - static_cast<std::size_t>(n), kUp);
        }
    if (!anyPair) return 0;

    bool found = false;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const std::size_t i = static_cast<std::size_t>(board.Index(x, y));
            if (!sharing[i]) continue;
            std::optional<Group>& here = board.cells[i];
            // The neighbours in board order, each with the side of it that faces this cell.
            const struct {
                int x, y, facing;
            } neighbours[] = {{x, y - 1, kUp}, {x - 1, y, kRight}, {x + 1, y, kLeft}, {x, y + 1, kDown}};
            for (const auto& nb : neighbours) {
                if (!(sharing[i] & Bit(nb.facing))) continue;
                std::optional<Group>& there = board.cells[static_cast<std::size_t>(board.Index(nb.x, nb.y))];
                // Only a color that reaches this cell's side facing there can match.
                const std::uint64_t reaching = lane(sideColors[i], Opposite(nb.facing));
                for (std::size_t p = 0; p < there->pieces.size(); ++p)
                    if ((reaching & LaneBit(there->pieces[p])) &&
                        MatchPiece(there->pieces, p, here->pieces, nb.facing, board.matchIdCounter))
                        found = true;
            }
        }
    if (!found) return 0;
    // Only pieces of cells that share a color with a neighbour were given an id.
    int smallest = 0;
    for (std::size_t i = 0; i < cells; ++i) {
        if (!sharing[i]) continue;
        const Pieces& pieces = board.cells[i]->pieces;
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            const int id = pieces[k].matchId;
            if (id <= 0) continue;
            if (smallest == 0 || id < smallest) smallest = id;
            if (labels) labels->push_back({static_cast<int>(i), static_cast<int>(k), id});
        }
    }
    return smallest;
}

}  // namespace quartet::rules
