// A group's list of pieces keeps its first few inside itself and the rest on the heap: every
// operation must give what a plain vector gives, on either side of that line and across it. The
// fold a list keeps of its items must be what folding them afresh gives, whatever changed them.
#include <gtest/gtest.h>

#include <cstdint>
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

// A fold that tells every order and every field apart.
struct Trail {
    std::uint64_t hash = 17;
    static void Add(Trail& so, const Piece& p) {
        for (int field : {p.size, p.rotation, p.color, p.reverse ? 1 : 0, p.matchId})
            so.hash = so.hash * 1000003 + static_cast<std::uint64_t>(field);
    }
};
using TrailedList = quartet::rules::InlineList<Piece, Trail>;

std::uint64_t FreshTrail(const std::vector<Piece>& plain) {
    Trail t;
    for (const Piece& p : plain) Trail::Add(t, p);
    return t.hash;
}

TEST(InlineListTest, TheKeptFoldFollowsEveryWayOfChangingTheList) {
    std::mt19937 gen(11);
    TrailedList list;
    std::vector<Piece> plain;
    int id = 0;
    auto newPiece = [&] {
        return Piece{static_cast<int>(gen() % 3), static_cast<int>(gen() % 4),
                     1 + static_cast<int>(gen() % 9), gen() % 2 == 0, ++id};
    };
    for (int step = 0; step < 20000; ++step) {
        const std::size_t k = plain.empty() ? 0 : gen() % plain.size();
        switch (plain.empty() ? gen() % 3 : gen() % 14) {
            case 0: {
                const Piece p = newPiece();
                list.push_back(p);
                plain.push_back(p);
                break;
            }
            case 1:
                list.emplace_back(0, 1, 2, false, 0).color = plain.emplace_back(0, 1, 2, false, 0).color =
                    ++id;
                break;
            case 2: {
                const std::size_t count = gen() % 12;
                list.resize(count);
                plain.resize(count);
                break;
            }
            case 3:
                list.push_back(list[k]);
                plain.push_back(plain[k]);
                break;
            case 4:
                list[k].matchId = plain[k].matchId = ++id;
                break;
            case 5:
                list.front().rotation = plain.front().rotation = id++ % 4;
                break;
            case 6:
                list.back().color = plain.back().color = ++id;
                break;
            case 7:
                for (Piece& p : list) p.reverse = !p.reverse;
                for (Piece& p : plain) p.reverse = !p.reverse;
                break;
            case 8:
                list.data()[k].size = plain[k].size = id++ % 3;
                break;
            case 9: {
                TrailedList copy(list);
                list = copy;
                break;
            }
            case 10: {
                TrailedList moved(std::move(list));
                list = std::move(moved);
                break;
            }
            case 11:
                if (gen() % 8 == 0) {
                    list.clear();
                    plain.clear();
                }
                break;
            default: {
                // A copy taken while the fold is stale keeps it true once it is read.
                TrailedList copy;
                copy = list;
                ASSERT_EQ(copy.Folded().hash, FreshTrail(plain)) << "step " << step;
                break;
            }
        }
        // Sometimes several changes come before the next read.
        if (gen() % 2 == 0) {
            ASSERT_EQ(list.Folded().hash, FreshTrail(plain)) << "step " << step;
        }
    }
}

}  // namespace
