// What must hold of a board whenever it has settled, as one check that tests, fuzzing and the
// soak share. Each violation comes back as one line naming the cell and what is wrong.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/ColorCount.h"

namespace engine {
class PrefStore;
}

namespace quartet {

class Board;

// What the stored board brought in that play itself never makes; the check lets it pass.
struct StoredAllowances {
    std::set<int> colors;      // colors of restored pieces
    bool otherSizes = false;   // a restored piece was a stick or a full piece
    bool otherShapes = false;  // a restored group was not one of the four shapes play makes
};

struct InvariantContext {
    int colorsInPlay = kColorCount;  // the largest ActiveColorCount of the game so far
    StoredAllowances stored;
    std::optional<int> previousScore;  // the score at the previous check of the same game
    int score = 0;
};

// Read right after the board is built, before any swipe.
StoredAllowances AllowancesOf(const Board& board);

// Call on a settled board (the board has announced that it is stable). Checks: a cell is HasJelly
// exactly when it holds a group, and the group is its own; every group holds one mini per quarter
// in one of the four shapes (one color; two halves; a half and two quarters; four quarters); no
// color outside 1 to kColorCount or outside the colors in play unless stored so; nothing thrown is left in
// a group's list; the score has not dropped.
std::vector<std::string> CheckBoardInvariants(const Board& board, const InvariantContext& context);

// Cells whose stored value differs from what they hold in memory; right after a quit or a loss
// of focus there are none.
std::vector<std::string> CompareStoredBoard(const Board& board, const engine::PrefStore& prefs);

// Keeps the history the check needs over one game: the colors ever in play and the last score.
class BoardInvariantWatch {
public:
    // Call once the board has been built. With storedByPlay the store was written by the game
    // itself, so only colors of earlier difficulties are let pass, never odd sizes or shapes.
    void Begin(const Board& board, int score, bool storedByPlay = false);
    // Checks the settled board at `score` and remembers both for the next check.
    std::vector<std::string> Check(const Board& board, int score);
    const InvariantContext& context() const { return context_; }

private:
    InvariantContext context_;
};

}  // namespace quartet
