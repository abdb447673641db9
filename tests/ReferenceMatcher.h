// A short, plain matcher written the slow way, as an oracle for the rules' fast one: every id back
// to 0, then each cell in board order lets its neighbours' pieces match its own, reading each
// piece's sides as a list turned by its rotation.
#pragma once

#include <algorithm>
#include <vector>

#include "game/DirectionEnum.h"
#include "game/PieceKinds.h"
#include "game/rules/BoardModel.h"

namespace quartet::reference {

inline std::vector<DirectionEnum> Sides(const rules::Piece& p) {
    const PieceSize* row = SizeRow(p.size);
    if (!row) row = &kPieceSizes[0];  // a size outside the table touches as a mini
    const auto& base = p.reverse ? row->reverseSides : row->sides;
    std::vector<DirectionEnum> out;
    for (std::size_t k = 0; k < row->sideCount; ++k) out.push_back(TurnClockwise(base[k], p.rotation));
    return out;
}

inline bool Has(const std::vector<DirectionEnum>& sides, DirectionEnum d) {
    return std::find(sides.begin(), sides.end(), d) != sides.end();
}

// Piece `p` of the neighbour's group `theirs` against the checking cell's `mine`; `c` is the side
// of the neighbour's cell that faces the checking cell.
inline bool MatchOne(rules::Pieces& theirs, std::size_t p, rules::Pieces& mine, DirectionEnum c,
                     int& counter) {
    const DirectionEnum across = TurnClockwise(c, 2);
    const std::vector<DirectionEnum> ps = Sides(theirs[p]);
    if (!Has(ps, c)) return false;
    const int color = theirs[p].color;
    bool touches = false;
    for (const rules::Piece& q : mine) {
        const std::vector<DirectionEnum> qs = Sides(q);
        if (q.color != color || !Has(qs, across)) continue;
        for (DirectionEnum d : qs)
            if (d != c && d != across && Has(ps, d)) touches = true;
    }
    if (!touches) return false;
    bool allLabelled = true;
    int id = theirs[p].matchId;
    for (const rules::Piece& q : mine)
        if (q.color == color) {
            allLabelled = allLabelled && q.matchId != 0;
            id = std::max(id, q.matchId);
        }
    if (!allLabelled && theirs[p].matchId == 0) id = ++counter;
    for (rules::Piece& q : mine)
        if (q.color == color) q.matchId = id;
    for (rules::Piece& q : theirs)
        if (q.color == color) q.matchId = id;
    return true;
}

// The smallest id handed out, 0 when nothing matched.
inline int CheckMatches(rules::BoardModel& board) {
    for (auto& cell : board.cells)
        if (cell)
            for (rules::Piece& p : cell->pieces) p.matchId = 0;
    const int n = board.size;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            auto& here = board.cells[static_cast<std::size_t>(board.Index(x, y))];
            if (!here) continue;
            // In board order, each with the side of the neighbour's cell that faces this one.
            const struct {
                int x, y;
                DirectionEnum facing;
            } neighbours[] = {{x, y - 1, DirectionEnum::up},
                              {x - 1, y, DirectionEnum::right},
                              {x + 1, y, DirectionEnum::left},
                              {x, y + 1, DirectionEnum::down}};
            for (const auto& nb : neighbours) {
                if (nb.x < 0 || nb.y < 0 || nb.x >= n || nb.y >= n) continue;
                auto& there = board.cells[static_cast<std::size_t>(board.Index(nb.x, nb.y))];
                if (!there) continue;
                for (std::size_t p = 0; p < there->pieces.size(); ++p)
                    MatchOne(there->pieces, p, here->pieces, nb.facing, board.matchIdCounter);
            }
        }
    int smallest = 0;
    for (const auto& cell : board.cells)
        if (cell)
            for (const rules::Piece& p : cell->pieces)
                if (p.matchId > 0 && (smallest == 0 || p.matchId < smallest)) smallest = p.matchId;
    return smallest;
}

}  // namespace quartet::reference
