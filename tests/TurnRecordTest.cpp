// The record of a turn is complete: the board before a swipe, with the record's slides, spawn,
// match ids, blasts, growth and refill played onto it, is the board the rules left; the spins in
// it are the draws the rules made; a swipe decided without its record comes to the same; and the
// rules' headers stand on their own.
#include "game/rules/Rules.h"
// Included first and alone: the rules need no JSON library and no scene type.
#ifdef NLOHMANN_JSON_VERSION_MAJOR
#error "the rules' headers pull in the JSON library"
#endif

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "game/RulesOfLevel.h"

namespace quartet {
namespace {

using namespace rules;

LevelRules Level(int n) {
    return *RulesOfLevel(nlohmann::json::parse(
        "{\"boardSize\": " + std::to_string(n) +
        ", \"difficultyLevels\": ["
        "{\"scoreThreshold\": 0, \"colorCount\": 4, \"shapeTypes\": [1, 2, 3, 4], \"shapePercents\": [40, "
        "20, "
        "20, 20]},"
        "{\"scoreThreshold\": 150, \"colorCount\": 5, \"shapeTypes\": [2, 3, 4], \"shapePercents\": [30, 30, "
        "40]}]}"));
}

void Label(BoardModel& board, const std::vector<Labelled>& labels) {
    for (auto& cell : board.cells)
        if (cell)
            for (Piece& p : cell->pieces) p.matchId = 0;
    for (const Labelled& l : labels) {
        auto& cell = board.cells[static_cast<std::size_t>(l.cell)];
        ASSERT_TRUE(cell);
        cell->pieces[static_cast<std::size_t>(l.piece)].matchId = l.matchId;
        board.matchIdCounter = std::max(board.matchIdCounter, l.matchId);
    }
}

template <class Made>
void Put(BoardModel& board, const Made& made) {
    board.cells[static_cast<std::size_t>(made.cell)].emplace().pieces = made.pieces;
}

// Plays the record onto `board` without deciding anything.
void Play(BoardModel& board, const Turn& turn) {
    for (const Slid& s : turn.slides) {
        auto& from = board.cells[static_cast<std::size_t>(s.from)];
        auto& to = board.cells[static_cast<std::size_t>(s.to)];
        ASSERT_TRUE(from);
        ASSERT_FALSE(to);
        to = std::move(from);
        from.reset();
    }
    if (turn.spawn) Put(board, *turn.spawn);
    Label(board, turn.firstCheck);
    for (const BlastPass& pass : turn.passes) {
        for (const GroupBlast& g : pass.groups) {
            auto& cell = board.cells[static_cast<std::size_t>(g.cell)];
            ASSERT_TRUE(cell);
            Pieces& pieces = cell->pieces;
            const std::size_t originals = pieces.size();
            ASSERT_EQ(g.thrown.size(), g.spins.size());
            for (int k : g.thrown) EXPECT_EQ(pieces[static_cast<std::size_t>(k)].color, pass.color);
            for (const Grew& grew : g.grew) {
                pieces[static_cast<std::size_t>(grew.piece)].reverse = grew.reverse;
                pieces.push_back(grew.added);
            }
            if (g.leaves) {
                cell.reset();
                continue;
            }
            Pieces kept;
            for (std::size_t k = 0; k < pieces.size(); ++k)
                if (k >= originals ||
                    std::find(g.thrown.begin(), g.thrown.end(), static_cast<int>(k)) == g.thrown.end())
                    kept.push_back(pieces[k]);
            pieces = kept;
        }
        board.score = pass.scoreAfter;
        Label(board, pass.nextCheck);
    }
    if (turn.refill) Put(board, *turn.refill);
    board.difficulty = turn.difficulty;
    board.gameOver = turn.gameOver;
    board.combo = 0;
}

TEST(TurnRecordTest, PlayingTheRecordOfEverySwipeGivesTheRulesBoard) {
    int passes = 0, grown = 0, leaving = 0;
    for (int n = 2; n <= 7; ++n) {
        const LevelRules level = Level(n);
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            engine::Random random(seed);
            BoardModel board;
            BoardModel played;
            Turn turn = StartBoard(board, level, {}, 0, random);
            played.size = n;
            played.cells.assign(static_cast<std::size_t>(n * n), std::nullopt);
            for (const Placed& p : turn.placed) Put(played, p);
            Play(played, turn);
            // The same game with one record made over swipe after swipe.
            BoardModel again = board;
            engine::Random againRandom = random;
            Turn reused;
            std::mt19937 moves(static_cast<unsigned>(seed));
            for (int i = 0; i < 200 && !board.gameOver; ++i) {
                const int before = board.score;
                const Swipe swipe = kSwipes[moves() % 4];
                // The same swipe without its record comes to the same board and points.
                BoardModel tried = board;
                engine::Random triedRandom = random;
                const int triedPoints = TrySwipe(tried, level, swipe, triedRandom);
                turn = ApplySwipe(board, level, swipe, random);
                ApplySwipe(again, level, swipe, againRandom, reused);
                ASSERT_EQ(reused, turn) << "n " << n << " seed " << seed << " swipe " << i;
                ASSERT_EQ(tried.cells, board.cells);
                EXPECT_EQ(triedPoints, turn.points);
                Play(played, turn);
                ASSERT_EQ(played.cells, board.cells) << "n " << n << " seed " << seed << " swipe " << i;
                ASSERT_EQ(played.score, board.score);
                EXPECT_EQ(turn.points, board.score - before);
                EXPECT_EQ(played.matchIdCounter, board.matchIdCounter);
                EXPECT_EQ(played.difficulty, board.difficulty);
                EXPECT_EQ(played.gameOver, board.gameOver);
                passes += turn.Blasts();
                for (const BlastPass& p : turn.passes)
                    for (const GroupBlast& g : p.groups) {
                        grown += static_cast<int>(g.grew.size());
                        leaving += g.leaves;
                    }
            }
        }
    }
    // The games went through every part of the record.
    EXPECT_GT(passes, 100);
    EXPECT_GT(grown, 100);
    EXPECT_GT(leaving, 100);
}

TEST(TurnRecordTest, TheRecordedSpinsAreTheRulesDrawsInOrder) {
    // Two red blocks side by side, a blue one beneath: one pass, eight pieces thrown.
    const LevelRules level = Level(3);
    const std::vector<std::vector<CellRecord>> stored = {
        {{0, 0, 1, false}, {0, 1, 1, false}, {0, 2, 1, false}, {0, 3, 1, false}},
        {{0, 0, 1, false}, {0, 1, 1, false}, {0, 2, 1, false}, {0, 3, 1, false}}};
    engine::Random random(4);
    BoardModel board;
    const Turn turn = StartBoard(board, level, stored, 0, random);
    ASSERT_EQ(turn.Blasts(), 1);
    const BlastPass& pass = turn.passes[0];
    EXPECT_EQ(pass.color, 1);
    EXPECT_EQ(pass.combo, 1);
    EXPECT_EQ(pass.scoreAfter, 20);
    ASSERT_EQ(pass.groups.size(), 2u);
    engine::Random again(4);
    for (const GroupBlast& g : pass.groups) {
        EXPECT_TRUE(g.leaves);
        EXPECT_EQ(std::vector<int>(g.thrown.begin(), g.thrown.end()), (std::vector<int>{0, 1, 2, 3}));
        for (const Spin& spin : g.spins) EXPECT_EQ(spin, ThrowSpin(again));
    }
    // The board was left empty: a group refills it, drawn after the spins.
    ASSERT_TRUE(turn.refill);
    EXPECT_FALSE(turn.spawn);
    EXPECT_EQ(turn.placed.size(), 2u);
}

TEST(TurnRecordTest, AFinishedGameRecordsNothingButItsEnd) {
    const LevelRules level = Level(1);
    engine::Random random(1);
    BoardModel board;
    Turn start = StartBoard(board, level, {}, 0, random);
    ASSERT_TRUE(start.spawn);
    ASSERT_TRUE(start.gameOver);
    const Turn swipe = ApplySwipe(board, level, Swipe::Left, random);
    EXPECT_TRUE(swipe.gameOver);
    EXPECT_FALSE(swipe.Moved());
    EXPECT_FALSE(swipe.spawn);
    EXPECT_TRUE(swipe.passes.empty());
}

}  // namespace
}  // namespace quartet
