// The game's rules as functions of the board model. They consume the game's random draws in the
// game's own order (the spawn, the group's shape and colors, the spin of every thrown piece), so the
// same seed plays the same game; each whole turn returns its record (Turn.h), grown as it is decided,
// which the animated board plays back.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "game/CellRecord.h"
#include "game/rules/BoardModel.h"
#include "game/rules/LevelRules.h"
#include "game/rules/Turn.h"
#include "platform/Random.h"

namespace quartet::rules {

// Sides of a cell a piece touches, one bit per DirectionEnum value.
int SidesOf(const Piece& piece);

// Every empty cell, visited from the edge the swipe points to, pulls the nearest group upstream in
// its row or column. True when a group moved; each move is added to `slides` when given, in the
// order the cells pull, and the cells that hold a group afterwards to `occupied` (in no set order).
bool Slide(BoardModel& board, Swipe swipe, std::vector<Slid>* slides = nullptr,
           std::vector<std::size_t>* occupied = nullptr);
// The cell order in which a swipe is carried out: a sort key of a cell's position.
std::pair<int, int> VisitKey(int x, int y, Swipe swipe);

// The entry of `percents` that a draw of `a` picks: the first whose running sum reaches a; -1 when
// none does.
int ChooseShapeIndex(const std::vector<int>& percents, int a);
// A color in play that none of `taken` has; the first color when every color in play is taken.
int DrawColor(std::span<const int> taken, int colorCount, engine::Random& random);
// The pieces of a new random group of the difficulty (quarter = rotation), in creation order; no
// piece when the shape draw picks nothing.
Pieces NewGroupPieces(const Difficulty& difficulty, engine::Random& random);
// A new random group on a random empty cell, and where it went; nothing when the board is full.
// `empty` is the number of empty cells when the caller knows it.
std::optional<Spawned> SpawnRandomGroup(BoardModel& board, engine::Random& random, int empty = -1);

// Clears every match id and checks every cell in board order: the smallest match id handed out,
// 0 when no match was found. Every piece given an id is added to `labels` when given.
int CheckMatches(BoardModel& board, std::vector<Labelled>* labels = nullptr);
// The spin of a thrown piece, in degrees a second about each axis: three draws, one per axis.
inline constexpr int kThrowSpin = 120;
Spin ThrowSpin(engine::Random& random);
// Which piece of a blasting group grows into the quarter `thrown` leaves (an index into `pieces`,
// where the thrown pieces still are), and whether it grows the reverse way; nothing when none does.
// `colors` is the number of colors the group held when its blast began (2, or 3 and more).
struct Growth {
    std::size_t piece = 0;
    bool reverse = false;
};
std::optional<Growth> GrowthInto(const Pieces& pieces, const Piece& thrown, int colors);
// Blasts the pieces of one match id on every group and lets the survivors grow; the match's color
// and each group's part go into `pass` when given.
void BlastMatch(BoardModel& board, int blastId, engine::Random& random, BlastPass* pass = nullptr);
// The same when every piece of the match is on one of `candidates` (cell indices in board order):
// the cells that blasted go into `blasted`, in board order.
void BlastMatchIn(BoardModel& board, std::span<const std::size_t> candidates, int blastId,
                  engine::Random& random, BlastPass* pass, std::vector<std::size_t>& blasted);
// `score` plus `points`, stopping at the largest (or smallest) integer instead of wrapping round.
int AddPoints(int score, long long points);
// The score after one blast at `combo`: 20 x combo more, stopping at the largest integer.
int ScoreAfterBlast(int score, int combo);

// The difficulty of the level at the board's score.
void UpdateDifficulty(BoardModel& board, const LevelRules& level);

// A board as the game screen builds it: the difficulty at `score`, the stored cells (records per
// cell in board order; a color of -1 drawn as the game draws it), one group on an empty board,
// then the first check and any chain it starts.
Turn StartBoard(BoardModel& board, const LevelRules& level,
                const std::vector<std::vector<CellRecord>>& stored, int score, engine::Random& random);
// A new game after a game over: an empty board, the score at 0, the match ids going on.
Turn RestartBoard(BoardModel& board, const LevelRules& level, engine::Random& random);
// One swipe with its spawn, its chain and the close of the turn; nothing once the game is over.
Turn ApplySwipe(BoardModel& board, const LevelRules& level, Swipe swipe, engine::Random& random);
// The same into `turn`, which is overwritten; its lists keep their storage for the next swipe.
void ApplySwipe(BoardModel& board, const LevelRules& level, Swipe swipe, engine::Random& random, Turn& turn);
// The same swipe decided without its record, for a bot's trials: the points it scored.
int TrySwipe(BoardModel& board, const LevelRules& level, Swipe swipe, engine::Random& random);

}  // namespace quartet::rules
