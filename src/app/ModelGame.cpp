// Playing the rules' model.
#include "app/ModelGame.h"

#include <algorithm>

#include "game/rules/GameSeed.h"

namespace quartet {

// Only stores the inputs; the board is built by Start. The plain seed drives the game when stored
// pieces are resumed, while an empty board is reseeded.
ModelGame::ModelGame(rules::LevelRules level, std::uint64_t seed, std::vector<std::vector<CellRecord>> stored,
                     int score)
    : level_(std::move(level)), random_(seed), seed_(seed), stored_(std::move(stored)), score_(score) {}

bool ModelGame::Start() {
    // As the game screen does: a game on an empty board starts from a seed of its own.
    const std::size_t cells = static_cast<std::size_t>(level_.boardSize * level_.boardSize);
    // min guards against a store shorter than the board: 3 records for 16 cells check 3, and none
    // at all counts as fresh.
    const bool fresh = std::all_of(
        stored_.begin(), stored_.begin() + static_cast<std::ptrdiff_t>(std::min(cells, stored_.size())),
        [](const std::vector<CellRecord>& cell) { return cell.empty(); });
    // The first fresh game uses number 0, the next 1, so each gets its own repeatable seed.
    if (fresh) random_.Reseed(rules::GameSeed(seed_, freshStarts_++));
    lastTurn_ = rules::StartBoard(board_, level_, stored_, score_, random_);
    started_ = true;
    return true;
}

bool ModelGame::Swipe(rules::Swipe swipe) {
    // Refuses before Start and after the game is over, leaving the board and the count unchanged.
    if (!Ready()) return false;
    rules::ApplySwipe(board_, level_, swipe, random_, lastTurn_);
    ++swipes_;
    return true;
}

bool ModelGame::Restart() {
    if (!started_) return false;
    // Shares Start's counter, so a restart after a fresh start uses number 1.
    random_.Reseed(rules::GameSeed(seed_, freshStarts_++));
    lastTurn_ = rules::RestartBoard(board_, level_, random_);
    return true;
}

}  // namespace quartet
