// The slide of a swipe.
#include <utility>

#include "game/rules/Rules.h"

namespace quartet::rules {
namespace {

int CellIndex(const BoardModel& board, const std::optional<Group>& cell) {
    return static_cast<int>(&cell - board.cells.data());
}

}  // namespace

std::pair<int, int> VisitKey(int x, int y, Swipe swipe) {
    switch (swipe) {
        case Swipe::Left:
            return {x, y};
        case Swipe::Up:
            return {-y, -x};
        case Swipe::Right:
            return {-x, -y};
        case Swipe::Down:
            break;
    }
    return {y, x};
}

bool Slide(BoardModel& board, Swipe swipe, std::vector<Slid>* slides) {
    // Rows and columns slide apart from each other, so each line is closed up on its own: its
    // groups, in their order, go to the edge the swipe points to. That is what every empty cell
    // pulling the nearest group upstream, in VisitKey order, comes to.
    const int n = board.size;
    const bool rows = swipe == Swipe::Left || swipe == Swipe::Right;
    const bool fromLast = swipe == Swipe::Right || swipe == Swipe::Up;  // the edge at n - 1
    bool moved = false;
    for (int line = 0; line < n; ++line) {
        // The line's k-th cell counted from that edge.
        auto at = [&](int k) -> std::optional<Group>& {
            const int along = fromLast ? n - 1 - k : k;
            return board
                .cells[static_cast<std::size_t>(rows ? board.Index(along, line) : board.Index(line, along))];
        };
        int filled = 0;
        for (int k = 0; k < n; ++k) {
            std::optional<Group>& source = at(k);
            if (!source) continue;
            if (k != filled) {
                std::optional<Group>& target = at(filled);
                if (slides) slides->push_back({CellIndex(board, source), CellIndex(board, target)});
                target = std::move(source);
                source.reset();
                moved = true;
            }
            ++filled;
        }
    }
    return moved;
}

}  // namespace quartet::rules
