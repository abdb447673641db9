// The board's invariants at rest and the comparison of the board with its stored form.
#include "game/BoardInvariants.h"

#include <algorithm>
#include <array>
#include <map>

#include "game/Board.h"
#include "game/Cell.h"
#include "game/ColorCount.h"
#include "game/GridPos.h"
#include "game/Jel.h"
#include "game/JelGroup.h"
#include "game/PieceKinds.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/PrefStore.h"

namespace quartet {
namespace {

// Turns each broken rule of a settled board into one line of text, so an empty list means that no
// rule was found broken. AllowancesOf notes the oddities a freshly built board already has, and
// CheckBoardInvariants walks the cells and hands their groups to CheckGroup, which consults those
// notes. BoardInvariantWatch carries the context between checks: Begin has to come first, because
// it fills in the allowances and the starting score that Check builds on. CompareStoredBoard
// stands apart and sets each cell's text against the value under its key.
std::string Num(long long n) { return engine::FormatInt(n); }

std::string CellName(const Cell& cell) { return "cell (" + CellKey(cell.gridPos) + ")"; }

// Pieces are counted from 1 in messages, so list index 0 reads "piece 1"; board entries are
// reported from 0.
std::string PieceName(std::size_t k) { return "piece " + Num(static_cast<long long>(k + 1)); }

std::string SizeName(JelSize size) {
    const PieceSize* row = SizeRow(size);
    return row ? std::string(row->name) : "unknown size";
}

// The color of each quarter, when every quarter holds exactly one piece.
std::optional<std::array<int, 4>> QuarterColors(const JelGroup& group) {
    // Four pieces alone do not prove one per quarter: rotations 0,1,1,3 give counts 1,2,0,1 and
    // are turned down by the last test, which keeps an unfilled color 0 from being returned.
    if (group.jelList.size() != 4) return std::nullopt;
    std::array<int, 4> colors{};
    std::array<int, 4> count{};
    for (const Jel* jel : group.jelList) {
        // The range test has to precede the indexing below, since the rotation is used directly as
        // an array index.
        if (!jel || jel->rotationIndex < 0 || jel->rotationIndex > 3) return std::nullopt;
        colors[static_cast<std::size_t>(jel->rotationIndex)] = jel->colorIndex;
        ++count[static_cast<std::size_t>(jel->rotationIndex)];
    }
    if (std::any_of(count.begin(), count.end(), [](int c) { return c != 1; })) return std::nullopt;
    return colors;
}

// Whether the quarter colors, turned by `turn`, spell the pattern: equal letters exactly where
// the colors are equal.
bool Spells(const std::array<int, 4>& colors, std::string_view pattern, int turn) {
    // Letters matter only by being equal or different. Colors 3,5,5,3 at turn 1 read 5,5,3,3 and
    // so spell "aabb". The test works both ways, so four equal colors do not pass for two halves.
    // The pattern needs at least four characters.
    for (std::size_t a = 0; a < 4; ++a)
        for (std::size_t b = 0; b < 4; ++b) {
            const int qa = colors[(a + static_cast<std::size_t>(turn)) % 4];
            const int qb = colors[(b + static_cast<std::size_t>(turn)) % 4];
            if ((pattern[a] == pattern[b]) != (qa == qb)) return false;
        }
    return true;
}

// A shape some block type makes, in any of the four turns.
bool IsPlayShape(const std::array<int, 4>& colors) {
    for (const BlockType& type : kBlockTypes)
        for (std::size_t p = 0; p < type.patternCount; ++p)
            for (int turn = 0; turn < 4; ++turn)
                if (Spells(colors, type.patterns[p], turn)) return true;
    return false;
}

// Either sign is enough, and an absent body or collider counts as not thrown. Cell::StoredValue
// goes by the body alone when it leaves pieces out.
bool IsThrown(const Jel& jel) { return (jel.rb && !jel.rb->isKinematic) || (jel.cl && jel.cl->enabled); }

void CheckGroup(const Cell& cell, const JelGroup& group, const InvariantContext& context,
                std::vector<std::string>& out) {
    const std::string name = CellName(cell);
    if (group.owner != &cell) out.push_back(name + ": its group names another cell as owner");
    // A destroyed group is caught first, so its object is not asked for its state or parent.
    if (group.IsDestroyed() || !group.gameObject().activeInHierarchy())
        out.push_back(name + ": its group is destroyed or inactive");
    else if (group.gameObject().parent() != &cell.gameObject())
        out.push_back(name + ": its group's object is not a child of the cell");
    // Cell::GetNewJelGroup raises this flag and the end of its slide clears it, so a check run in
    // mid-slide reports the group.
    if (group.animatingActive) out.push_back(name + ": its group is still animating at rest");

    for (std::size_t k = 0; k < group.jelList.size(); ++k) {
        const Jel* jel = group.jelList[k];
        const std::string piece = name + ": " + PieceName(k);
        if (!jel) {
            out.push_back(piece + " is missing");
            continue;
        }
        if (jel->owner != &group) out.push_back(piece + " belongs to another group");
        if (IsThrown(*jel)) out.push_back(piece + " was thrown but is still in the group's list");
        if (jel->matchId != 0) out.push_back(piece + " still has match id " + Num(jel->matchId) + " at rest");
        int color = jel->colorIndex;
        // The range comes first and no allowance lifts it: color 12 is reported even if it was
        // stored. With 5 colors in play, color 7 passes only when a stored piece had it.
        if (color < 1 || color > kColorCount)
            out.push_back(piece + " has color " + Num(color) + ", not 1 to " + Num(kColorCount));
        else if (color > context.colorsInPlay && !context.stored.colors.count(color))
            out.push_back(piece + " has color " + Num(color) + ", outside the " + Num(context.colorsInPlay) +
                          " colors in play, and no stored piece had it");
        if (jel->rotationIndex < 0 || jel->rotationIndex > 3)
            out.push_back(piece + " has rotation " + Num(jel->rotationIndex) + ", not 0 to 3");
        if (jel->size != JelSize::mini && !context.stored.otherSizes)
            out.push_back(piece + " is a " + SizeName(jel->size) + ", not a mini");
    }

    // The allowance covers the whole board, not one cell: a single odd group at the start lifts
    // the shape check for every group, while the piece checks above still run.
    if (context.stored.otherShapes) return;
    std::optional<std::array<int, 4>> colors = QuarterColors(group);
    if (!colors) {
        // Counted again because QuarterColors gives no reason for failing. Missing pieces and bad
        // rotations are left out, so rotations 0,1,1,5 show as 4 pieces with 1,2,0,0 per quarter.
        std::array<int, 4> count{};
        for (const Jel* jel : group.jelList)
            if (jel && jel->rotationIndex >= 0 && jel->rotationIndex <= 3)
                ++count[static_cast<std::size_t>(jel->rotationIndex)];
        out.push_back(name + ": its group holds " + Num(static_cast<long long>(group.jelList.size())) +
                      " pieces, per quarter " + Num(count[0]) + "," + Num(count[1]) + "," + Num(count[2]) +
                      "," + Num(count[3]) + ", not one in each");
    } else if (!IsPlayShape(*colors)) {
        out.push_back(name + ": quarter colors " + Num((*colors)[0]) + "," + Num((*colors)[1]) + "," +
                      Num((*colors)[2]) + "," + Num((*colors)[3]) + " are not a shape that play makes");
    }
}

}  // namespace

StoredAllowances AllowancesOf(const Board& board) {
    StoredAllowances allowed;
    for (const Cell* cell : board.cells) {
        if (!cell || !cell->jelGroup) continue;
        const JelGroup& group = *cell->jelGroup;
        for (const Jel* jel : group.jelList) {
            if (!jel) continue;
            // Colors in play are noted too; CheckGroup looks here only for a color above
            // colorsInPlay.
            allowed.colors.insert(jel->colorIndex);
            if (jel->size != JelSize::mini) allowed.otherSizes = true;
        }
        std::optional<std::array<int, 4>> colors = QuarterColors(group);
        // A missing or doubled quarter counts as an odd shape, just like a pattern no block type
        // makes.
        if (!colors || !IsPlayShape(*colors)) allowed.otherShapes = true;
    }
    return allowed;
}

std::vector<std::string> CheckBoardInvariants(const Board& board, const InvariantContext& context) {
    std::vector<std::string> out;
    const int n = board.boardSize.first;
    // The board is taken as square, from the first dimension alone; a size of 0 or less expects no
    // cells.
    const std::size_t expected = n > 0 ? static_cast<std::size_t>(n) * static_cast<std::size_t>(n) : 0;
    if (board.cells.size() != expected)
        out.push_back("the board has " + Num(static_cast<long long>(board.cells.size())) + " cells, not " +
                      Num(static_cast<long long>(expected)));

    std::map<const JelGroup*, const Cell*> holders;
    for (std::size_t i = 0; i < board.cells.size(); ++i) {
        const Cell* cell = board.cells[i];
        if (!cell) {
            out.push_back("board entry " + Num(static_cast<long long>(i)) + " holds no cell");
            continue;
        }
        const std::string name = CellName(*cell);
        if (n > 0) {
            // Entries run row by row: with n = 4, entry 6 belongs at 6 % 4 = 2 and 6 / 4 = 1. The
            // guard on n avoids a division by zero.
            GridPos order{static_cast<int>(i % static_cast<std::size_t>(n)),
                          static_cast<int>(i / static_cast<std::size_t>(n))};
            if (!(cell->gridPos == order))
                out.push_back(name + " sits at board entry " + Num(static_cast<long long>(i)) +
                              ", which belongs to (" + CellKey(order) + ")");
        }
        bool hasJelly = cell->cellType == CellType::HasJelly;
        if (hasJelly && !cell->jelGroup) out.push_back(name + " is HasJelly but holds no group");
        if (!hasJelly && cell->jelGroup) out.push_back(name + " is Empty but holds a group");
        // A group in a cell marked Empty is still examined below, besides being reported above.
        if (!cell->jelGroup) continue;
        // The first cell to hold a group stays its holder; a later one gets one line and skips
        // CheckGroup, which would repeat the group's findings.
        auto [it, fresh] = holders.emplace(cell->jelGroup, cell);
        if (!fresh) {
            out.push_back(name + " holds the same group as " + CellName(*it->second));
            continue;
        }
        CheckGroup(*cell, *cell->jelGroup, context, out);
    }

    if (context.score < 0) out.push_back("the score is " + Num(context.score) + ", below 0");
    if (context.previousScore && context.score < *context.previousScore)
        out.push_back("the score dropped from " + Num(*context.previousScore) + " to " + Num(context.score));
    return out;
}

std::vector<std::string> CompareStoredBoard(const Board& board, const engine::PrefStore& prefs) {
    std::vector<std::string> out;
    for (const Cell* cell : board.cells) {
        if (!cell) continue;
        const std::string key = CellKey(cell->gridPos);
        std::string inMemory = cell->StoredValue();
        // Kept apart from a differing value, because an empty cell also has a stored form.
        if (!prefs.HasKey(key)) {
            out.push_back(CellName(*cell) + " has no stored value; it holds \"" + inMemory + "\"");
            continue;
        }
        std::string stored = prefs.GetString(key, "\x01");
        if (stored != inMemory)
            out.push_back(CellName(*cell) + " stores \"" + stored + "\" but holds \"" + inMemory + "\"");
    }
    return out;
}

void BoardInvariantWatch::Begin(const Board& board, int score, bool storedByPlay) {
    // Starting from a fresh context drops the colors and score of an earlier game.
    context_ = InvariantContext{};
    context_.colorsInPlay = board.difficulty().colorCount;
    context_.stored = AllowancesOf(board);
    if (storedByPlay) context_.stored.otherSizes = context_.stored.otherShapes = false;
    // The starting score is the baseline, so the first Check can already report a drop.
    context_.previousScore = score;
    context_.score = score;
}

std::vector<std::string> BoardInvariantWatch::Check(const Board& board, int score) {
    // The count never shrinks within a game: going from 6 colors to 5 keeps 6, so pieces of the
    // sixth color left on the board still pass.
    context_.colorsInPlay = std::max(context_.colorsInPlay, board.difficulty().colorCount);
    context_.score = score;
    std::vector<std::string> problems = CheckBoardInvariants(board, context_);
    // The highest score stays the baseline: after 100, a score of 80 is reported, and so is a
    // following 90.
    context_.previousScore = std::max(context_.previousScore.value_or(score), score);
    return problems;
}

}  // namespace quartet
