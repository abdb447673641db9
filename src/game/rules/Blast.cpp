// Blasting one match id: the pieces of the match color leave their groups, the survivors grow into
// the freed quarters, a group of that color alone leaves its cell.
#include <algorithm>
#include <limits>

#include "game/rules/Rules.h"

namespace quartet::rules {
namespace {

// The first piece of the list in that quarter; while a group blasts, its thrown pieces are still
// in the list and the added ones come after them.
int PieceAt(const Pieces& pieces, int quarter) {
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].rotation == quarter) return static_cast<int>(i);
    return -1;
}

Growth Grower(int piece, bool reverse) { return {static_cast<std::size_t>(piece), reverse}; }

void Expand(Pieces& pieces, Growth growth, GroupBlast* record) {
    pieces[growth.piece].reverse = growth.reverse;
    const Piece& g = pieces[growth.piece];
    const Piece added{0, (g.rotation + (growth.reverse ? 3 : 1)) % 4, g.color, false, 0};
    pieces.push_back(added);
    if (record) record->grew.push_back({static_cast<int>(growth.piece), growth.reverse, added});
}

int DistinctColors(const Pieces& pieces) {
    unsigned seen = 0;
    int count = 0;
    for (const Piece& p : pieces) {
        int c = p.color >= 0 && p.color < 10 ? p.color : 0;
        if (c == 0) {
            // Colors outside the list cannot come from play; count them by search instead.
            bool before = false;
            for (const Piece& q : pieces) {
                if (&q == &p) break;
                if (q.color == p.color) before = true;
            }
            if (!before) ++count;
            continue;
        }
        count += (seen >> c & 1) ? 0 : 1;
        seen |= 1U << c;
    }
    return count;
}

}  // namespace

Spin ThrowSpin(engine::Random& random) {
    Spin spin{};
    for (int& axis : spin) axis = random.Range(-kThrowSpin, kThrowSpin + 1);
    return spin;
}

std::optional<Growth> GrowthInto(const Pieces& pieces, const Piece& thrown, int colors) {
    const int before = PieceAt(pieces, (thrown.rotation + 3) % 4);
    if (colors == 2) {
        if (before >= 0 && pieces[static_cast<std::size_t>(before)].color != thrown.color)
            return Grower(before, false);
    } else if (before >= 0) {
        // A single quarter grows in preference to a half, so a half never reaches three quarters.
        const int color = pieces[static_cast<std::size_t>(before)].color;
        auto sameColor =
            std::count_if(pieces.begin(), pieces.end(), [color](const Piece& p) { return p.color == color; });
        if (sameColor == 1 && color != thrown.color) return Grower(before, false);
    }
    if (int after = PieceAt(pieces, (thrown.rotation + 1) % 4); after >= 0) return Grower(after, true);
    return std::nullopt;
}

int AddPoints(int score, long long points) {
    long long sum = static_cast<long long>(score) + points;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int ScoreAfterBlast(int score, int combo) {
    // Stored in two halves as the score counts up; both saturate.
    return AddPoints(AddPoints(score, 10LL * combo), 10LL * combo);
}

void BlastMatchIn(BoardModel& board, std::span<const std::size_t> candidates, int blastId,
                  engine::Random& random, BlastPass* pass, std::vector<std::size_t>& blasted) {
    // The match color: that of the first piece of the match in board order.
    auto hasId = [blastId](const Piece& p) { return p.matchId == blastId; };
    std::size_t first = 0;
    int matchColor = 0;
    for (; first < candidates.size(); ++first) {
        const std::optional<Group>& cell = board.cells[candidates[first]];
        if (!cell) continue;
        auto p = std::find_if(cell->pieces.begin(), cell->pieces.end(), hasId);
        if (p == cell->pieces.end()) continue;
        matchColor = p->color;
        break;
    }
    blasted.clear();
    if (first == candidates.size()) return;
    if (pass) {
        pass->matchId = blastId;
        pass->color = matchColor;
    }

    // Thrown pieces stay in their lists until every group of the pass has blasted; the marks say
    // how many of each list's first pieces were there before the pass.
    struct Blasted {
        std::size_t cell;
        bool whole;
        std::size_t originals;
    };
    thread_local std::vector<Blasted> marks;
    marks.clear();
    for (std::size_t c = first; c < candidates.size(); ++c) {
        const std::size_t i = candidates[c];
        std::optional<Group>& cell = board.cells[i];
        if (!cell) continue;
        Pieces& pieces = cell->pieces;
        if (std::none_of(pieces.begin(), pieces.end(), hasId)) continue;
        const std::size_t originals = pieces.size();
        const int u = DistinctColors(pieces);
        GroupBlast* record = nullptr;
        if (pass) {
            // Copied from an empty one: a new one would clear all its lists' places first.
            static const GroupBlast empty;
            record = &pass->groups.emplace_back(empty);
            record->cell = static_cast<int>(i);
            record->leaves = u == 1;
        }
        auto thrown = [&](std::size_t k) {
            const Spin spin = ThrowSpin(random);
            if (!record) return;
            record->thrown.push_back(static_cast<int>(k));
            record->spins.push_back(spin);
        };
        for (std::size_t k = 0; k < originals; ++k) {
            if (pieces[k].color != matchColor) continue;
            const Piece wb = pieces[k];
            if (u == 1) {
                thrown(k);
            } else if (u == 2) {
                if (auto growth = GrowthInto(pieces, wb, u)) Expand(pieces, *growth, record);
                thrown(k);
            } else {
                thrown(k);
                if (auto growth = GrowthInto(pieces, wb, u)) Expand(pieces, *growth, record);
            }
        }
        marks.push_back({i, u == 1, originals});
    }
    for (const Blasted& b : marks) {
        blasted.push_back(b.cell);
        std::optional<Group>& cell = board.cells[b.cell];
        if (b.whole) {
            cell.reset();
            continue;
        }
        Pieces& pieces = cell->pieces;
        Piece* items = pieces.data();
        const std::size_t count = pieces.size();
        std::size_t kept = 0;
        for (std::size_t k = 0; k < count; ++k)
            if (k >= b.originals || items[k].color != matchColor) items[kept++] = items[k];
        pieces.resize(kept);
    }
}

void BlastMatch(BoardModel& board, int blastId, engine::Random& random, BlastPass* pass) {
    thread_local std::vector<std::size_t> everyCell;
    everyCell.resize(board.cells.size());
    for (std::size_t i = 0; i < everyCell.size(); ++i) everyCell[i] = i;
    thread_local std::vector<std::size_t> blasted;
    BlastMatchIn(board, everyCell, blastId, random, pass, blasted);
}

}  // namespace quartet::rules
