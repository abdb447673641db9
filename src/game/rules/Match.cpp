// Match detection: which pieces of neighbouring groups touch in one color, and their match ids.
#include <algorithm>
#include <array>

#include "game/PieceKinds.h"
#include "game/rules/Rules.h"

namespace quartet::rules {
namespace {

// DirectionEnum values: up 0, right 1, down 2, left 3.
constexpr int kUp = 0, kRight = 1, kDown = 2, kLeft = 3;
constexpr int Bit(int side) { return 1 << side; }
constexpr int Opposite(int side) { return (side + 2) % 4; }

// Read off the size table once; a size outside it touches as a mini.
constexpr std::array<std::array<int, 2>, kPieceSizes.size()> kBaseSides = [] {
    std::array<std::array<int, 2>, kPieceSizes.size()> sides{};
    for (std::size_t s = 0; s < kPieceSizes.size(); ++s)
        sides[s] = {kPieceSizes[s].SideBits(false), kPieceSizes[s].SideBits(true)};
    return sides;
}();

int BaseSides(int size, bool reverse) {
    const std::size_t row =
        size >= 0 && size < static_cast<int>(kBaseSides.size()) ? static_cast<std::size_t>(size) : 0;
    return kBaseSides[row][reverse ? 1 : 0];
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
    int base = BaseSides(piece.size, piece.reverse);
    int r = ((piece.rotation % 4) + 4) % 4;
    return ((base << r) | (base >> (4 - r))) & 0xF;
}

int CheckMatches(BoardModel& board) {
    // Two neighbours can only match in a color they both hold, and only where that color reaches
    // both sides of their border. The first is cheap to know for every cell (one bit per color),
    // the second is worked out only for the cells the first lets through; most pairs, and most
    // cells, then go without looking at their pieces. (Equal colors share a bit, so a shared bit
    // only lets a pair through.)
    const int n = board.size;
    const std::size_t cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    constexpr std::size_t kMaxCells = 144;
    const std::size_t used = std::max(board.cells.size(), cells);
    using SideColors = std::array<unsigned, 4>;
    std::array<unsigned, kMaxCells> colorsInline;
    std::array<SideColors, kMaxCells> sidesInline;
    std::array<unsigned char, kMaxCells> sharingInline;
    std::vector<unsigned> colorsHeap;
    std::vector<SideColors> sidesHeap;
    std::vector<unsigned char> sharingHeap;
    unsigned* colors = colorsInline.data();
    SideColors* sideColors = sidesInline.data();
    unsigned char* sharing = sharingInline.data();
    if (used > kMaxCells) {
        colorsHeap.resize(used);
        sidesHeap.resize(used);
        sharingHeap.resize(used);
        colors = colorsHeap.data();
        sideColors = sidesHeap.data();
        sharing = sharingHeap.data();
    }
    std::fill_n(colors, used, 0u);
    std::fill_n(sharing, used, static_cast<unsigned char>(0));
    // Cells outside the square (none in play) lose their ids too.
    for (std::size_t i = cells; i < board.cells.size(); ++i)
        if (std::optional<Group>& cell = board.cells[i])
            for (Piece& p : cell->pieces) p.matchId = 0;
    // Each cell's colors, and which neighbours share one with it (one bit per side the neighbour
    // faces the cell with), in one pass: the left and upper neighbours are done by then. An empty
    // cell has no color, so it shares nothing.
    bool anyPair = false;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const std::size_t i = static_cast<std::size_t>(board.Index(x, y));
            std::optional<Group>& cell = board.cells[i];
            if (!cell) continue;
            unsigned mine = 0;
            for (Piece& p : cell->pieces) {
                p.matchId = 0;
                mine |= 1u << (static_cast<unsigned>(p.color) & 31u);
            }
            colors[i] = mine;
            if (x > 0 && (mine & colors[i - 1])) {
                sharing[i] |= Bit(kRight);
                sharing[i - 1] |= Bit(kLeft);
                anyPair = true;
            }
            if (y > 0 && (mine & colors[i - static_cast<std::size_t>(n)])) {
                sharing[i] |= Bit(kUp);
                sharing[i - static_cast<std::size_t>(n)] |= Bit(kDown);
                anyPair = true;
            }
        }
    if (!anyPair) return 0;

    // The colors reaching each side, for the cells let through.
    for (std::size_t i = 0; i < cells; ++i) {
        if (!sharing[i]) continue;
        SideColors& mine = sideColors[i];
        mine = {};
        for (const Piece& p : board.cells[i]->pieces) {
            const unsigned color = 1u << (static_cast<unsigned>(p.color) & 31u);
            const int sides = SidesOf(p);
            for (int side = 0; side < 4; ++side)
                if (sides & Bit(side)) mine[static_cast<std::size_t>(side)] |= color;
        }
    }
    // A neighbour facing a cell with side f: the colors of its side f against those of the
    // cell's opposite side. Both cells of a pair were let through, so both are known.
    const std::ptrdiff_t step[4] = {-n, -1, 1, n};  // the neighbour facing with up, right, left, down
    const int facings[4] = {kUp, kRight, kLeft, kDown};
    for (std::size_t i = 0; i < cells; ++i) {
        if (!sharing[i]) continue;
        for (int k = 0; k < 4; ++k) {
            const int f = facings[k];
            if (!(sharing[i] & Bit(f))) continue;
            const std::size_t j = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(i) + step[k]);
            if (!(sideColors[j][static_cast<std::size_t>(f)] &
                  sideColors[i][static_cast<std::size_t>(Opposite(f))]))
                sharing[i] &= static_cast<unsigned char>(~Bit(f));
        }
    }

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
                for (std::size_t p = 0; p < there->pieces.size(); ++p)
                    if (MatchPiece(there->pieces, p, here->pieces, nb.facing, board.matchIdCounter))
                        found = true;
            }
        }
    if (!found) return 0;
    // Only pieces of cells that share a color with a neighbour were given an id.
    int smallest = 0;
    for (std::size_t i = 0; i < cells; ++i) {
        if (!sharing[i]) continue;
        for (const Piece& p : board.cells[i]->pieces)
            if (p.matchId > 0 && (smallest == 0 || p.matchId < smallest)) smallest = p.matchId;
    }
    return smallest;
}

}  // namespace quartet::rules
