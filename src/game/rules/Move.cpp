// The slide of a swipe.
#include <utility>

#include "game/rules/Rules.h"

namespace quartet::rules {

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

bool Slide(BoardModel& board, Swipe swipe) {
    const int n = board.size;
    // The visiting order of VisitKey, as two loops: the first key outside, the second inside.
    const bool columnsOutside = swipe == Swipe::Left || swipe == Swipe::Right;
    const bool descending = swipe == Swipe::Up || swipe == Swipe::Right;
    // A step of one cell upstream, against the swipe.
    const int dx = swipe == Swipe::Left ? 1 : swipe == Swipe::Right ? -1 : 0;
    const int dy = swipe == Swipe::Down ? 1 : swipe == Swipe::Up ? -1 : 0;
    bool moved = false;
    for (int outer = 0; outer < n; ++outer)
        for (int inner = 0; inner < n; ++inner) {
            int a = descending ? n - 1 - outer : outer;
            int b = descending ? n - 1 - inner : inner;
            int x = columnsOutside ? a : b;
            int y = columnsOutside ? b : a;
            std::optional<Group>& target = board.cells[static_cast<std::size_t>(board.Index(x, y))];
            if (target) continue;
            for (int sx = x + dx, sy = y + dy; sx >= 0 && sy >= 0 && sx < n && sy < n; sx += dx, sy += dy) {
                std::optional<Group>& source = board.cells[static_cast<std::size_t>(board.Index(sx, sy))];
                if (!source) continue;
                target = std::move(source);
                source.reset();
                moved = true;
                break;
            }
        }
    return moved;
}

}  // namespace quartet::rules
