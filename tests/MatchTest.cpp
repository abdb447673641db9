// Match detection on the rules' model: which quarters touch across a border, how the worked pairs
// of pieces match, how match ids are handed out and merged, and the fast check against a plain one.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <span>

#include "ReferenceMatcher.h"
#include "StoredBoardModel.h"
#include "game/rules/MatchCheck.h"
#include "game/rules/Rules.h"
#include "platform/Format.h"
#include "platform/Random.h"

using namespace quartet;

class MatchTest : public ::testing::Test {
protected:
    StoredBoardModel model{4};
    void Place(int x, int y, const std::string& value) { model.Place(x, y, value); }
    const rules::Pieces& pieces(int x, int y) const { return model.pieces(x, y); }
    void Check() { found = rules::CheckMatches(model.board) > 0; }
    bool found = false;
    std::set<int> IdsOfColor(int x, int y, int color) {
        std::set<int> ids;
        for (const rules::Piece& p : pieces(x, y))
            if (p.color == color) ids.insert(p.matchId);
        return ids;
    }
};

TEST_F(MatchTest, OnlyTheQuarterPairsAcrossABorderTouch) {
    // Single red quarters: A at (1, 1), its neighbour to the right at (2, 1) or above at (1, 2).
    const std::set<std::pair<int, int>> rightPairs{{0, 3}, {1, 2}};
    const std::set<std::pair<int, int>> upPairs{{3, 2}, {0, 1}};
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b) {
            for (auto [bx, by, pairs] : {std::tuple{2, 1, rightPairs}, std::tuple{1, 2, upPairs}}) {
                Place(2, 1, "");
                Place(1, 2, "");
                Place(1, 1, "0," + engine::FormatInt(a) + ",1,False");
                Place(bx, by, "0," + engine::FormatInt(b) + ",1,False");
                Check();
                bool expected = pairs.count({a, b}) != 0;
                EXPECT_EQ(found, expected)
                    << "A quarter " << a << ", B at " << bx << "," << by << " quarter " << b;
                EXPECT_EQ(pieces(1, 1)[0].matchId != 0, expected);
                EXPECT_EQ(pieces(1, 1)[0].matchId, pieces(bx, by)[0].matchId);
            }
        }
    // Diagonal cells never match, whatever they hold.
    Place(2, 1, "");
    Place(1, 2, "");
    Place(1, 1, "2,0,1,False");
    Place(2, 2, "2,0,1,False");
    Check();
    EXPECT_FALSE(found);
}

TEST_F(MatchTest, TheWorkedPairsOfPiecesAcrossAVerticalBorder) {
    struct Case {
        const char* a;  // at (0, 0)
        const char* b;  // at (1, 0)
        bool match;
    };
    const Case cases[] = {
        {"0,0,1,False", "0,3,1,False", true},   // mini r0 with mini r3: both reach the upper half
        {"0,0,1,False", "0,2,1,False", false},  // upper half against lower half
        {"1,0,1,False", "0,2,1,False", true},   // right half with a lower-left quarter
        {"1,2,1,True", "1,0,1,True", false},    // lower half against upper half
        {"2,0,1,False", "0,3,1,False", true},   // the whole cell with an upper-left quarter
        {"0,3,1,False", "2,0,1,False", false},  // A's piece does not reach its right side
        {"0,0,1,False", "0,3,2,False", false},  // touching, but of different colors
    };
    for (const Case& c : cases) {
        Place(0, 0, c.a);
        Place(1, 0, c.b);
        Check();
        EXPECT_EQ(found, c.match) << c.a << " | " << c.b;
    }
}

TEST_F(MatchTest, AMatchLabelsEveryPieceOfThatColorInBothGroups) {
    // A: red half {0, 1}, blue 2, green 3. B: red at 3, so only A's quarter 0 touches it.
    Place(0, 0, "0,0,1,False-0,1,1,False-0,2,2,False-0,3,3,False");
    Place(1, 0, "0,0,4,False-0,1,4,False-0,2,5,False-0,3,1,False");
    model.board.matchIdCounter = 6;
    Check();
    EXPECT_EQ(IdsOfColor(0, 0, 1), std::set<int>{7});
    EXPECT_EQ(IdsOfColor(1, 0, 1), std::set<int>{7});
    EXPECT_EQ(IdsOfColor(0, 0, 2), std::set<int>{0});
    EXPECT_EQ(IdsOfColor(0, 0, 3), std::set<int>{0});
    EXPECT_EQ(IdsOfColor(1, 0, 4), std::set<int>{0});
    // Ids keep growing from pass to pass.
    Check();
    EXPECT_EQ(IdsOfColor(0, 0, 1), std::set<int>{8});

    // A cell with no occupied neighbour, or an empty one, changes nothing.
    Place(1, 0, "");
    Check();
    EXPECT_FALSE(found);
}

TEST_F(MatchTest, FourGroupsInASquareEndWithTheIdsOfTheOrderTheyWereChecked) {
    // Red (1) touches across A-C, C-D and D-B, not A-B; the other colors touch nowhere.
    Place(0, 0, "0,0,2,False-0,1,2,False-0,2,3,False-0,3,1,False");  // A
    Place(1, 0, "0,0,4,False-0,1,4,False-0,2,3,False-0,3,1,False");  // B
    Place(0, 1, "0,0,3,False-0,1,1,False-0,2,1,False-0,3,2,False");  // C
    Place(1, 1, "0,0,2,False-0,1,2,False-0,2,1,False-0,3,4,False");  // D
    model.board.matchIdCounter = 0;
    Check();
    EXPECT_TRUE(found);
    EXPECT_EQ(IdsOfColor(0, 0, 1), std::set<int>{1});
    EXPECT_EQ(IdsOfColor(1, 0, 1), std::set<int>{2});
    EXPECT_EQ(IdsOfColor(0, 1, 1), std::set<int>{2});
    EXPECT_EQ(IdsOfColor(1, 1, 1), std::set<int>{2});
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
        for (const rules::Piece& p : pieces(x, y))
            if (p.color != 1) {
                EXPECT_EQ(p.matchId, 0) << x << "," << y;
            }
    EXPECT_EQ(model.board.matchIdCounter, 2);
}

TEST_F(MatchTest, ThreeRedGroupsInARowShareOneId) {
    const std::string red = "0,0,1,False-0,1,1,False-0,2,1,False-0,3,1,False";
    Place(0, 2, red);
    Place(1, 2, red);
    Place(2, 2, red);
    Check();
    std::set<int> ids;
    for (int x = 0; x < 3; ++x)
        for (int id : IdsOfColor(x, 2, 1)) ids.insert(id);
    EXPECT_EQ(ids.size(), 1u);
    EXPECT_NE(*ids.begin(), 0);
}

namespace {

// A board of random groups: some cells empty, most groups four quarters, some of other kinds and
// counts, in four colors (or those of `colors`), with stale match ids.
rules::BoardModel RandomBoard(std::mt19937& gen, int maxSize, std::span<const int> colors = {}) {
    const int n = 1 + static_cast<int>(gen() % static_cast<unsigned>(maxSize));
    rules::BoardModel board;
    board.size = n;
    board.matchIdCounter = static_cast<int>(gen() % 50);
    board.cells.assign(static_cast<std::size_t>(n * n), std::nullopt);
    for (auto& cell : board.cells) {
        if (gen() % 4 == 0) continue;
        rules::Group& g = cell.emplace();
        const int count = gen() % 3 == 0 ? static_cast<int>(gen() % 6) : 4;
        for (int k = 0; k < count; ++k)
            g.pieces.push_back(
                {static_cast<int>(gen() % 4) == 0 ? static_cast<int>(gen() % 3) : 0,
                 count == 4 ? k : static_cast<int>(gen() % 4),
                 colors.empty() ? 1 + static_cast<int>(gen() % 4) : colors[gen() % colors.size()],
                 gen() % 3 == 0, static_cast<int>(gen() % 3)});
    }
    return board;
}

// A thousand random boards checked by the rules and by the plain matcher: the same ids, boards
// and counters; how many found a match.
int MatchedAsThePlainOne(unsigned seed, int maxSize, std::span<const int> colors = {}) {
    std::mt19937 gen(seed);
    int matched = 0;
    for (int round = 0; round < 1000; ++round) {
        rules::BoardModel board = RandomBoard(gen, maxSize, colors);
        rules::BoardModel plain = board;
        const int fast = rules::CheckMatches(board);
        EXPECT_EQ(fast, reference::CheckMatches(plain)) << "round " << round;
        EXPECT_EQ(board.cells, plain.cells) << "round " << round;
        EXPECT_EQ(board.matchIdCounter, plain.matchIdCounter) << "round " << round;
        if (::testing::Test::HasFailure()) return matched;
        matched += fast > 0;
    }
    return matched;
}

}  // namespace

TEST(MatchOracleTest, TheFastCheckGivesThePlainOnesIdsOnRandomBoards) {
    EXPECT_GT(MatchedAsThePlainOne(7, 7), 300);
}

// Colors a stored board may bring beyond those in play, some the same as others modulo any small
// power of two: the check may not take one for another.
TEST(MatchOracleTest, ColorsBeyondThoseInPlayAreNotTakenForOneAnother) {
    const int colors[] = {1, 17, 33, 16, 0, -15, 9, 2};
    EXPECT_GT(MatchedAsThePlainOne(5, 6, colors), 100);
}

// In a chain the check after a blast reads only the cells that blasted and the blast looks only at
// the cells the check labelled: both must come to what the whole board gives, pass after pass.
TEST(MatchOracleTest, TheChecksOfAChainGiveThePlainOnesIdsAfterEveryBlast) {
    std::mt19937 gen(11);
    int afterBlasts = 0;
    for (int round = 0; round < 300; ++round) {
        rules::BoardModel board = RandomBoard(gen, 8);
        rules::MatchCheck check;
        int id = check.Full(board, nullptr);
        engine::Random random(static_cast<std::uint64_t>(round));
        std::vector<std::size_t> blasted;
        for (int pass = 0; id > 0 && pass < 20; ++pass) {
            rules::BoardModel whole = board;
            engine::Random wholeRandom = random;
            rules::BlastPass wholePass, labelledPass;
            rules::BlastMatch(whole, id, wholeRandom, &wholePass);
            rules::BlastMatchIn(board, check.Labelled(), id, random, &labelledPass, blasted);
            ASSERT_EQ(labelledPass, wholePass) << "round " << round << " pass " << pass;
            ASSERT_EQ(board.cells, whole.cells) << "round " << round << " pass " << pass;

            std::vector<rules::Labelled> labels, wholeLabels;
            id = check.After(board, blasted, &labels);
            ASSERT_EQ(id, rules::CheckMatches(whole, &wholeLabels)) << "round " << round << " pass " << pass;
            ASSERT_EQ(labels, wholeLabels) << "round " << round << " pass " << pass;
            ASSERT_EQ(board.cells, whole.cells) << "round " << round << " pass " << pass;
            ASSERT_EQ(board.matchIdCounter, whole.matchIdCounter);
            ++afterBlasts;
        }
    }
    EXPECT_GT(afterBlasts, 300);
}
