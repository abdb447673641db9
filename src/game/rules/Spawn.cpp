// New random groups: the cell, the shape and the colors, drawn in the game's order.
#include <algorithm>
#include <bit>

#include "game/ColorCount.h"
#include "game/PieceKinds.h"
#include "game/rules/Rules.h"

namespace quartet::rules {

int ChooseShapeIndex(const std::vector<int>& percents, int a) {
    int sum = 0;
    for (std::size_t i = 0; i < percents.size(); ++i) {
        sum += percents[i];
        if (sum >= a) return static_cast<int>(i);
    }
    return -1;
}

int DrawColor(std::span<const int> taken, int colorCount, engine::Random& random) {
    const int inPlay = std::clamp(colorCount, 1, kColorCount);
    // Bit c for each color c in play that none of `taken` has.
    unsigned free = ((1U << inPlay) - 1) << 1;
    for (int color : taken)
        if (color >= 1 && color <= inPlay) free &= ~(1U << color);
    // Every color in play is already in the group: repeat the first rather than index nothing.
    if (free == 0) return 1;
    // The draw picks among the free colors in ascending order.
    for (int k = random.Range(0, std::popcount(free)); k > 0; --k) free &= free - 1;
    return std::countr_zero(free);
}

namespace {

// Pieces are drawn one by one: each color draw sees the colors already placed.
class GroupBuilder {
public:
    GroupBuilder(int colorCount, engine::Random& random, Pieces& pieces)
        : colorCount_(colorCount), random_(random), pieces_(pieces) {}
    int Color() { return DrawColor({taken_, placed_}, colorCount_, random_); }
    void Place(int quarter, int color) {
        pieces_.push_back({0, ((quarter % 4) + 4) % 4, color, false, 0});
        taken_[placed_++] = color;
    }

private:
    int colorCount_;
    engine::Random& random_;
    Pieces& pieces_;
    int taken_[4] = {};
    std::size_t placed_ = 0;
};

// Fills `pieces` (empty) in place: a new group's pieces are drawn straight into its cell.
void DrawGroupPieces(const Difficulty& difficulty, engine::Random& random, Pieces& pieces) {
    int a = random.Range(0, 101);
    int i = ChooseShapeIndex(difficulty.shapePercents, a);
    // A level with fewer types than percentages leaves the group empty rather than reading past it.
    if (i < 0 || i >= static_cast<int>(difficulty.shapeTypes.size())) return;
    const BlockType* type = BlockTypeRow(difficulty.shapeTypes[static_cast<std::size_t>(i)]);
    GroupBuilder g(difficulty.colorCount, random, pieces);
    int colors[4] = {g.Color(), 0, 0, 0};
    if (!type) return;
    std::size_t pattern = 0;
    if (type->patternCount > 1)
        pattern = static_cast<std::size_t>(random.Range(0, static_cast<int>(type->patternCount)));
    const int turn = type->turns > 1 ? random.Range(0, type->turns) : 0;
    const std::string_view letters = type->patterns[pattern];
    for (int q = 0; q < 4; ++q) {
        int& color = colors[letters[static_cast<std::size_t>(q)] - 'A'];
        if (color == 0) color = g.Color();
        g.Place(turn + q, color);
    }
}

}  // namespace

Pieces NewGroupPieces(const Difficulty& difficulty, engine::Random& random) {
    Pieces pieces;
    DrawGroupPieces(difficulty, random, pieces);
    return pieces;
}

std::optional<Spawned> SpawnRandomGroup(BoardModel& board, engine::Random& random, int empty) {
    if (empty < 0) empty = board.EmptyCount();
    if (empty == 0) return std::nullopt;
    int chosen = random.Range(0, empty);
    // Which cells are empty is as good as random: count them down without a branch on each.
    std::size_t i = 0;
    for (;; ++i) {
        const bool isEmpty = !board.cells[i].has_value();
        if (isEmpty && chosen == 0) break;
        chosen -= isEmpty ? 1 : 0;
    }
    // (From an empty group: emplace() alone would clear the whole cell first.)
    Pieces& pieces = board.cells[i].emplace(Group{}).pieces;
    DrawGroupPieces(board.difficulty, random, pieces);
    return Spawned{static_cast<int>(i), pieces};
}

}  // namespace quartet::rules
