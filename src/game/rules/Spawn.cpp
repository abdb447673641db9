// New random groups: the cell, the shape and the colors, drawn in the game's order.
#include <algorithm>

#include "game/ColorCount.h"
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
    int candidates[kColorCount];
    int count = 0;
    for (int color = 1; color <= inPlay; ++color)
        if (std::find(taken.begin(), taken.end(), color) == taken.end()) candidates[count++] = color;
    // Every color in play is already in the group: repeat the first rather than index nothing.
    if (count == 0) return 1;
    return candidates[random.Range(0, count)];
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
    GroupBuilder g(difficulty.colorCount, random, pieces);
    int c = g.Color();
    switch (difficulty.shapeTypes[static_cast<std::size_t>(i)]) {
        case 1:
            for (int q = 0; q < 4; ++q) g.Place(q, c);
            break;
        case 2:
            if (random.Range(0, 2) == 0) {
                g.Place(0, c);
                g.Place(1, c);
                int d = g.Color();
                g.Place(2, d);
                g.Place(3, d);
            } else {
                // Drawn while the group is still empty, so it may repeat c.
                int d = g.Color();
                g.Place(0, d);
                g.Place(1, c);
                g.Place(2, c);
                g.Place(3, d);
            }
            break;
        case 3: {
            int r = random.Range(0, 4);
            g.Place(r, c);
            g.Place(r + 1, c);
            int e = g.Color();
            g.Place(r + 2, e);
            int f = g.Color();
            g.Place(r + 3, f);
            break;
        }
        case 4:
            g.Place(0, c);
            for (int q = 1; q < 4; ++q) {
                int e = g.Color();
                g.Place(q, e);
            }
            break;
        default:
            break;
    }
}

}  // namespace

Pieces NewGroupPieces(const Difficulty& difficulty, engine::Random& random) {
    Pieces pieces;
    DrawGroupPieces(difficulty, random, pieces);
    return pieces;
}

void SpawnRandomGroup(BoardModel& board, engine::Random& random) {
    int empty = board.EmptyCount();
    if (empty == 0) return;
    int chosen = random.Range(0, empty);
    for (std::optional<Group>& cell : board.cells)
        if (!cell && chosen-- == 0) {
            DrawGroupPieces(board.difficulty, random, cell.emplace().pieces);
            return;
        }
}

}  // namespace quartet::rules
