// The slide of a swipe.
#include <utility>
#include <vector>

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

bool Slide(BoardModel& board, Swipe swipe, std::vector<Slid>* slides, std::vector<std::size_t>* occupied) {
    // Rows and columns slide apart from each other, so each line is closed up on its own: its
    // groups, in their order, go to the edge the swipe points to. That is what every empty cell
    // pulling the nearest group upstream, in VisitKey order, comes to.
    const int n = board.size;
    const bool rows = swipe == Swipe::Left || swipe == Swipe::Right;
    const bool fromLast = swipe == Swipe::Right || swipe == Swipe::Up;  // the edge at n - 1
    // A line's cells counted from that edge: the first, then a step each.
    const int step = (rows ? 1 : n) * (fromLast ? -1 : 1);
    const int edge = fromLast ? n - 1 : 0;
    std::optional<Group>* cells = board.cells.data();
    bool moved = false;
    // A line's groups are listed without a branch per cell (which cells hold one is as good as
    // random); those before the line's first gap stay where they are.
    thread_local std::vector<int> groups;
    groups.resize(static_cast<std::size_t>(n));
    // After the slide a line's groups are its first cells from the edge: every cell of the line is
    // written, and the next line's overwrite those past its groups.
    std::size_t groupsSeen = 0;
    if (occupied) occupied->resize(board.cells.size() + static_cast<std::size_t>(n));
    std::size_t* listed = occupied ? occupied->data() : nullptr;
    for (int line = 0; line < n; ++line) {
        const int first = rows ? board.Index(edge, line) : board.Index(line, edge);
        int count = 0;
        // The groups from the edge up to the first gap, which stay.
        int filled = 0;
        for (int k = 0; k < n; ++k) {
            const int at = first + k * step;
            groups[static_cast<std::size_t>(count)] = at;
            count += cells[at].has_value() ? 1 : 0;
            filled = count == k + 1 ? count : filled;
            if (listed) listed[groupsSeen + static_cast<std::size_t>(k)] = static_cast<std::size_t>(at);
        }
        groupsSeen += static_cast<std::size_t>(count);
        for (; filled < count; ++filled) {
            const int from = groups[static_cast<std::size_t>(filled)];
            const int to = first + filled * step;
            if (slides) slides->push_back({from, to});
            // Every cell a group moves to is empty by then.
            cells[to].emplace(std::move(*cells[from]));
            cells[from].reset();
            moved = true;
        }
    }
    if (occupied) occupied->resize(groupsSeen);
    return moved;
}

}  // namespace quartet::rules
