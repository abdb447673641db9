// The rules' slide on random boards against a line-by-line closing up written plainly, with the
// list of the cells that hold a group afterwards that it hands the first check.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "game/rules/Rules.h"

namespace {

using namespace quartet;

// Each line's groups, in their order from the edge the swipe points to, go to that edge.
rules::BoardModel PlainSlide(rules::BoardModel board, rules::Swipe swipe) {
    const int n = board.size;
    for (int line = 0; line < n; ++line) {
        std::vector<int> cells;  // the line from the edge the swipe points to
        for (int k = 0; k < n; ++k) {
            const int from = swipe == rules::Swipe::Left || swipe == rules::Swipe::Down ? k : n - 1 - k;
            cells.push_back(swipe == rules::Swipe::Left || swipe == rules::Swipe::Right
                                ? board.Index(from, line)
                                : board.Index(line, from));
        }
        std::vector<std::optional<rules::Group>> groups;
        for (int c : cells)
            if (board.cells[static_cast<std::size_t>(c)])
                groups.push_back(board.cells[static_cast<std::size_t>(c)]);
        for (std::size_t k = 0; k < cells.size(); ++k)
            board.cells[static_cast<std::size_t>(cells[k])] = k < groups.size() ? groups[k] : std::nullopt;
    }
    return board;
}

TEST(SlideTest, LinesCloseUpInOrderAndTheGroupsCellsAreListed) {
    std::mt19937 gen(9);
    for (int round = 0; round < 2000; ++round) {
        rules::BoardModel board;
        board.size = 1 + static_cast<int>(gen() % 12);
        board.cells.assign(static_cast<std::size_t>(board.size * board.size), std::nullopt);
        int id = 0;
        for (auto& cell : board.cells)
            if (gen() % 5 < 2) cell.emplace().pieces.push_back({0, 0, 1, false, ++id});
        const rules::Swipe swipe = rules::kSwipes[gen() % 4];
        const rules::BoardModel expected = PlainSlide(board, swipe);
        std::vector<std::size_t> occupied;
        rules::Slide(board, swipe, nullptr, &occupied);
        ASSERT_EQ(board.cells, expected.cells) << "round " << round;
        std::vector<std::size_t> holding;
        for (std::size_t i = 0; i < board.cells.size(); ++i)
            if (board.cells[i]) holding.push_back(i);
        std::sort(occupied.begin(), occupied.end());
        ASSERT_EQ(occupied, holding) << "round " << round;
    }
}

}  // namespace
