// Match detection: which pieces of neighbouring groups touch in one color, and their match ids.
#include <algorithm>
#include <array>

#include "game/rules/Rules.h"

namespace quartet::rules {
namespace {

// DirectionEnum values: up 0, right 1, down 2, left 3.
constexpr int kUp = 0, kRight = 1, kDown = 2, kLeft = 3;
constexpr int Bit(int side) { return 1 << side; }
constexpr int Opposite(int side) { return (side + 2) % 4; }

int BaseSides(int size, bool reverse) {
    switch (size) {
        case 1:
            return Bit(kRight) | Bit(kUp) | Bit(reverse ? kLeft : kDown);
        case 2:
            return 0xF;
        default:
            return Bit(kRight) | Bit(kUp);
    }
}

// The piece p of group `mine` against the pieces of the neighbouring group `theirs`; `side` is the
// side of p's cell that faces theirs.
bool MatchPiece(std::vector<Piece>& mine, std::size_t p, std::vector<Piece>& theirs, int side, int& counter) {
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

bool CheckMatches(BoardModel& board) {
    // The colors of each group, one bit each: neighbours without a color in common cannot match,
    // which lets most pairs go without looking at their pieces.
    // (Equal colors share a bit, so a shared bit only lets a pair through.)
    constexpr std::size_t kMaxCells = 144;
    std::array<unsigned, kMaxCells> inline_{};
    std::vector<unsigned> heap;
    unsigned* colors = inline_.data();
    if (board.cells.size() > kMaxCells) {
        heap.assign(board.cells.size(), 0);
        colors = heap.data();
    }
    for (std::size_t i = 0; i < board.cells.size(); ++i) {
        std::optional<Group>& cell = board.cells[i];
        if (!cell) continue;
        for (Piece& p : cell->pieces) {
            p.matchId = 0;
            colors[i] |= 1u << (static_cast<unsigned>(p.color) & 31u);
        }
    }
    const int n = board.size;
    bool found = false;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            std::optional<Group>& here = board.cells[static_cast<std::size_t>(board.Index(x, y))];
            if (!here) continue;
            // The occupied neighbours in board order, each with the side of it that faces this cell.
            const struct {
                int x, y, facing;
            } neighbours[] = {{x, y - 1, kUp}, {x - 1, y, kRight}, {x + 1, y, kLeft}, {x, y + 1, kDown}};
            for (const auto& nb : neighbours) {
                if (nb.x < 0 || nb.y < 0 || nb.x >= n || nb.y >= n) continue;
                const std::size_t j = static_cast<std::size_t>(board.Index(nb.x, nb.y));
                std::optional<Group>& there = board.cells[j];
                if (!there) continue;
                const std::size_t i = static_cast<std::size_t>(board.Index(x, y));
                if (!(colors[i] & colors[j])) continue;
                for (std::size_t p = 0; p < there->pieces.size(); ++p)
                    if (MatchPiece(there->pieces, p, here->pieces, nb.facing, board.matchIdCounter))
                        found = true;
            }
        }
    return found;
}

int SmallestMatchId(const BoardModel& board) {
    int smallest = 0;
    for (const std::optional<Group>& cell : board.cells)
        if (cell)
            for (const Piece& p : cell->pieces)
                if (p.matchId > 0 && (smallest == 0 || p.matchId < smallest)) smallest = p.matchId;
    return smallest;
}

}  // namespace quartet::rules
