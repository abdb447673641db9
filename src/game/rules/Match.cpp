// Match detection: which pieces of neighbouring groups touch in one color, and their match ids.
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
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

// The half-side colors of a cell: for each half of each side, a lane of one bit per color (a color
// modulo the lane's width). A piece reaches the half of a side at one end when it touches both that
// side and the side at that end. The halves of the left and right sides are one word, those of the
// up and down sides the other; in each, a cell's halves of its right (up) side are, two lanes on,
// the halves of its left (down) side that face them on the next cell: right-up, right-down, left-up,
// left-down, and up-left, up-right, down-left, down-right.
constexpr int kLaneBits = 16;
constexpr unsigned kFacingShift = 2 * kLaneBits;

constexpr MatchCheck::Halves HalvesOf(int sides) {
    // [lane] = {side, end}, in each word
    constexpr int across[4][2] = {{kRight, kUp}, {kRight, kDown}, {kLeft, kUp}, {kLeft, kDown}};
    constexpr int upDown[4][2] = {{kUp, kLeft}, {kUp, kRight}, {kDown, kLeft}, {kDown, kRight}};
    MatchCheck::Halves halves;
    for (int lane = 0; lane < 4; ++lane) {
        if ((sides & Bit(across[lane][0])) && (sides & Bit(across[lane][1])))
            halves.across |= std::uint64_t{1} << (kLaneBits * lane);
        if ((sides & Bit(upDown[lane][0])) && (sides & Bit(upDown[lane][1])))
            halves.upDown |= std::uint64_t{1} << (kLaneBits * lane);
    }
    return halves;
}
using RotatedHalves = std::array<std::array<MatchCheck::Halves, 4>, 2>;  // [reverse][rotation]
constexpr std::array<RotatedHalves, kPieceSizes.size()> kPieceHalves = [] {
    std::array<RotatedHalves, kPieceSizes.size()> halves{};
    for (std::size_t s = 0; s < kPieceSizes.size(); ++s)
        for (std::size_t reverse = 0; reverse < 2; ++reverse)
            for (std::size_t r = 0; r < 4; ++r) halves[s][reverse][r] = HalvesOf(kSides[s][reverse][r]);
    return halves;
}();
// A color's bit in a lane.
unsigned LaneShift(int color) { return static_cast<unsigned>(color) % kLaneBits; }
// The colors in play, and any a stored board brings that fits a lane, have a bit of their own.
bool HasOwnBit(int color) { return color >= 1 && color < kLaneBits; }
// The lanes of the half-sides a piece reaches, each with its color's bit.
MatchCheck::Halves HalfColorsOf(const Piece& p) {
    const std::size_t row =
        p.size >= 0 && p.size < static_cast<int>(kPieceHalves.size()) ? static_cast<std::size_t>(p.size) : 0;
    const MatchCheck::Halves& h =
        kPieceHalves[row][p.reverse ? 1 : 0][static_cast<std::size_t>(p.rotation & 3)];
    const unsigned shift = LaneShift(p.color);
    return {h.across << shift, h.upDown << shift};
}
// The half-sides of `there` that face the matching halves of `here` and share a color with them;
// `facing` is the side of `there` that faces `here`.
std::uint64_t FacingShared(const MatchCheck::Halves& there, const MatchCheck::Halves& here, int facing) {
    switch (facing) {
        case kUp:
            return there.upDown & (here.upDown >> kFacingShift);
        case kRight:
            return there.across & (here.across >> kFacingShift);
        case kLeft:
            return (there.across >> kFacingShift) & here.across;
        default:
            return (there.upDown >> kFacingShift) & here.upDown;
    }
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

// The word w of `bits` moved k cells on: bit i of the result is bit i - k of `bits`.
std::uint64_t WordFrom(const std::vector<std::uint64_t>& bits, std::size_t w, std::size_t k) {
    const std::size_t words = k / 64, shift = k % 64;
    if (w < words) return 0;
    std::uint64_t word = bits[w - words] << shift;
    if (shift && w > words) word |= bits[w - words - 1] >> (64 - shift);
    return word;
}

}  // namespace

void GroupColors::Add(GroupColors& so, const Piece& piece) {
    const MatchCheck::Halves h = HalfColorsOf(piece);
    so.across |= h.across;
    so.upDown |= h.upDown;
    so.ids |= piece.matchId;
    so.ownBits = so.ownBits && HasOwnBit(piece.color);
}

int SidesOf(const Piece& piece) {
    const std::size_t row = piece.size >= 0 && piece.size < static_cast<int>(kSides.size())
                                ? static_cast<std::size_t>(piece.size)
                                : 0;
    // The rotation's quarter, counted the positive way round for a negative one too.
    return kSides[row][piece.reverse ? 1 : 0][static_cast<std::size_t>(piece.rotation & 3)];
}

MatchCheck::Pairs MatchCheck::PairsOf(std::size_t i) const {
    const std::size_t n = static_cast<std::size_t>(size_);
    // The cell after the last of a row is the next row's first: no pair across.
    const bool across = (halves_[i].across & (halves_[i + 1].across >> kFacingShift)) && i % n + 1 < n;
    // The row above the last is all zeros.
    const bool up = halves_[i].upDown & (halves_[i + n].upDown >> kFacingShift);
    return {across, up};
}

// Two neighbours can only match in a color that reaches both halves of one stretch of their border.
// The colors reaching each half-side of a cell are cheap to know, so most pairs go without looking
// at their pieces; where every color has a bit of its own, the lanes alone say which pieces touch.
int MatchCheck::Full(BoardModel& board, std::vector<rules::Labelled>* labels) {
    // Which cells hold a group is as good as random, so they are listed without a branch per cell.
    const std::size_t cells = static_cast<std::size_t>(board.size) * static_cast<std::size_t>(board.size);
    occupied_.resize(cells);
    std::size_t count = 0;
    for (std::size_t i = 0; i < cells; ++i) {
        occupied_[count] = i;
        count += board.cells[i].has_value() ? 1 : 0;
    }
    return Full(board, std::span(occupied_).first(count), labels);
}

int MatchCheck::Full(BoardModel& board, std::span<const std::size_t> occupied,
                     std::vector<rules::Labelled>* labels) {
    const int n = board.size;
    const std::size_t cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    size_ = n;
    // An empty cell has no color, so it matches nothing. On a board of the size checked last,
    // only the cells that had colors then are cleared.
    const std::size_t padded = cells + static_cast<std::size_t>(n) + 1;
    if (halves_.size() == padded) {
        for (std::size_t i : colored_) halves_[i] = Halves{};
    } else {
        halves_.assign(padded, Halves{});
    }
    colored_.assign(occupied.begin(), occupied.end());
    const std::size_t words = (cells + 63) / 64;
    across_.assign(words, 0);
    up_.assign(words, 0);
    slotOf_.resize(cells);
    // Cells outside the square (none in play) lose their ids too.
    for (std::size_t i = cells; i < board.cells.size(); ++i)
        if (std::optional<Group>& cell = board.cells[i])
            for (Piece& p : cell->pieces) p.matchId = 0;
    // A board at rest holds no ids, so they are looked at while the colors are read and cleared
    // only where there are any.
    unsigned ownBits = 1;
    int ids = 0;
    for (std::size_t i : occupied) {
        const GroupColors& group = board.cells[i]->pieces.Folded();
        halves_[i] = {group.across, group.upDown};
        ownBits &= group.ownBits ? 1 : 0;
        ids |= group.ids;
    }
    if (ids != 0)
        for (std::size_t i : occupied)
            for (Piece& p : board.cells[i]->pieces) p.matchId = 0;
    // A blast only takes colors away and grows pieces of the colors left, so this holds for the
    // checks after it too.
    ownBits_ = ownBits != 0;
    // A pair is two groups: the pairs each group starts, across and up.
    for (std::size_t i : occupied) {
        const Pairs pairs = PairsOf(i);
        const std::uint64_t bit = std::uint64_t{1} << (i % 64);
        across_[i / 64] |= pairs.across ? bit : 0;
        up_[i / 64] |= pairs.up ? bit : 0;
    }
    labelled_.clear();
    return Label(board, labels);
}

void MatchCheck::MarkPairs(std::size_t i) {
    const Pairs pairs = PairsOf(i);
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    across_[i / 64] = pairs.across ? across_[i / 64] | bit : across_[i / 64] & ~bit;
    up_[i / 64] = pairs.up ? up_[i / 64] | bit : up_[i / 64] & ~bit;
}

int MatchCheck::After(BoardModel& board, std::span<const std::size_t> changed,
                      std::vector<rules::Labelled>* labels) {
    // Only the cells the last check labelled hold ids, and only the changed ones have new colors.
    for (std::size_t i : labelled_)
        if (std::optional<Group>& cell = board.cells[i])
            for (Piece& p : cell->pieces) p.matchId = 0;
    const std::size_t n = static_cast<std::size_t>(size_);
    colored_.insert(colored_.end(), changed.begin(), changed.end());
    for (std::size_t i : changed) {
        Halves mine;
        if (std::optional<Group>& cell = board.cells[i]) {
            const GroupColors& group = cell->pieces.Folded();
            mine = {group.across, group.upDown};
        }
        halves_[i] = mine;
    }
    // A changed cell is in the pairs it starts and in those its neighbours on the left and below start.
    for (std::size_t i : changed) {
        MarkPairs(i);
        if (i % n > 0) MarkPairs(i - 1);
        if (i >= n) MarkPairs(i - n);
    }
    labelled_.clear();
    return Label(board, labels);
}

int MatchCheck::Label(BoardModel& board, std::vector<rules::Labelled>* labels) {
    const std::size_t n = static_cast<std::size_t>(board.size);
    // The neighbours in board order, each with the side of it that faces this cell.
    struct Neighbour {
        int facing;
        bool before;
        std::size_t distance;
    };
    const Neighbour neighbours[] = {{kUp, true, n}, {kRight, true, 1}, {kLeft, false, 1}, {kDown, false, n}};
    // The cells in a pair that may match, in board order, with the sides their neighbours face
    // them with.
    sharingCells_.clear();
    facings_.clear();
    for (std::size_t w = 0; w < across_.size(); ++w) {
        const std::uint64_t fromBelow = WordFrom(up_, w, n), fromLeft = WordFrom(across_, w, 1);
        std::uint64_t any = fromBelow | fromLeft | across_[w] | up_[w];
        while (any) {
            const unsigned b = static_cast<unsigned>(__builtin_ctzll(any));
            any &= any - 1;
            slotOf_[w * 64 + b] = sharingCells_.size();
            sharingCells_.push_back(w * 64 + b);
            facings_.push_back(
                static_cast<unsigned char>(((fromBelow >> b) & 1) << kUp | ((fromLeft >> b) & 1) << kRight |
                                           ((across_[w] >> b) & 1) << kLeft | ((up_[w] >> b) & 1) << kDown));
        }
    }
    // With a bit per color, a piece touches a neighbour's piece of its color exactly when its
    // half-sides' lanes meet theirs; the ids are kept per cell and color until every pair is done,
    // as every piece of one color in a group takes the same id.
    if (ownBits_) colorIds_.assign(sharingCells_.size() * kLaneBits, 0);
    bool found = false;
    for (std::size_t c = 0; c < sharingCells_.size(); ++c) {
        const std::size_t i = sharingCells_[c];
        std::optional<Group>& here = board.cells[i];
        for (const Neighbour& nb : neighbours) {
            if (!(facings_[c] & Bit(nb.facing))) continue;
            const std::size_t j = nb.before ? i - nb.distance : i + nb.distance;
            Pieces& there = board.cells[j]->pieces;
            // Read through a const view, so the reading leaves their fold as it is.
            const Piece* theirs = std::as_const(there).data();
            const std::size_t count = there.size();
            for (std::size_t p = 0; p < count; ++p) {
                // Only a piece reaching a half of its side facing here, in a color that reaches the
                // half of this cell facing it, can match.
                if (!FacingShared(HalfColorsOf(theirs[p]), halves_[i], nb.facing)) continue;
                if (!ownBits_) {
                    found = MatchPiece(there, p, here->pieces, nb.facing, board.matchIdCounter) || found;
                    continue;
                }
                found = true;
                const std::size_t color = LaneShift(theirs[p].color);
                int& theirId = colorIds_[slotOf_[j] * kLaneBits + color];
                int& myId = colorIds_[c * kLaneBits + color];
                const int id = theirId == 0 && myId == 0 ? ++board.matchIdCounter : std::max(theirId, myId);
                theirId = myId = id;
            }
        }
    }
    if (!found) return 0;
    // Only pieces of cells in a pair that may match were given an id.
    int smallest = 0;
    for (std::size_t c = 0; c < sharingCells_.size(); ++c) {
        const std::size_t i = sharingCells_[c];
        Pieces& list = board.cells[i]->pieces;
        Piece* pieces = list.data();
        const std::size_t count = list.size();
        bool any = false;
        for (std::size_t k = 0; k < count; ++k) {
            if (ownBits_) pieces[k].matchId = colorIds_[c * kLaneBits + LaneShift(pieces[k].color)];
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
