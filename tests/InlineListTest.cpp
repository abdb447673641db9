// A group's list of pieces keeps its first few inside itself and the rest on the heap: every
// operation must give what a plain vector gives, on either side of that line and across it.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "game/rules/BoardModel.h"
#include "game/rules/InlineList.h"

namespace {

using quartet::rules::Piece;
using quartet::rules::Pieces;

void ExpectSame(const Pieces& list, const std::vector<Piece>& plain, int step) {
    ASSERT_EQ(list.size(), plain.size()) << "step " << step;
    ASSERT_TRUE(std::equal(list.begin(), list.end(), plain.begin(), plain.end())) << "step " << step;
}

TEST(InlineListTest, RandomOperationsGiveWhatAVectorGives) {
    std::mt19937 gen(3);
    Pieces list;
    std::vector<Piece> plain;
    int id = 0;
    for (int step = 0; step < 20000; ++step) {
        switch (gen() % 9) {
            case 0:
            case 1:
            case 2: {
                const Piece p{static_cast<int>(gen() % 3), static_cast<int>(gen() % 4),
                              1 + static_cast<int>(gen() % 9), gen() % 2 == 0, ++id};
                list.push_back(p);
                plain.push_back(p);
                break;
            }
            case 3:
                // One of its own pieces, as a growth appends a copy of its grower.
                if (!plain.empty()) {
                    const std::size_t k = gen() % plain.size();
                    list.push_back(list[k]);
                    plain.push_back(plain[k]);
                }
                break;
            case 4: {
                const std::size_t count = gen() % 12;
                list.resize(count);
                plain.resize(count);
                break;
            }
            case 5: {
                Pieces copy = list;
                ExpectSame(copy, plain, step);
                list = copy;
                break;
            }
            case 6: {
                Pieces moved = std::move(list);
                ExpectSame(moved, plain, step);
                EXPECT_TRUE(list.empty()) << "step " << step;
                list = std::move(moved);
                break;
            }
            case 7:
                // Pieces are changed in place, as a check gives ids and a blast closes up its list.
                if (!plain.empty()) {
                    const std::size_t k = gen() % plain.size();
                    list[k].matchId = plain[k].matchId = ++id;
                }
                break;
            default:
                if (gen() % 8 == 0) {
                    list.clear();
                    plain.clear();
                }
                break;
        }
        ExpectSame(list, plain, step);
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(InlineListTest, ListsAreEqualByTheirPiecesWhereverTheyAreKept) {
    const Piece a{0, 1, 2, false, 0}, b{0, 2, 3, true, 4};
    Pieces small{a, b};
    Pieces big;
    for (int k = 0; k < 8; ++k) big.push_back(a);
    Pieces shrunk = big;
    shrunk.resize(2);
    shrunk[1] = b;
    EXPECT_EQ(shrunk, small);
    EXPECT_NE(big, small);
    big.resize(9);
    EXPECT_EQ(big.back(), Piece{});
    Pieces grown = small;
    grown.resize(7);
    grown.resize(2);
    EXPECT_EQ(grown, small);
}

}  // namespace
