// Playing the rules' model.
#include "app/ModelGame.h"

namespace quartet {

// Each call plays a whole turn at once and keeps its outcome in lastTurn_. Start, swipes and
// restarts draw from the one random_, so the same seed and calls repeat the game.
ModelGame::ModelGame(rules::LevelRules level, std::uint64_t seed, std::vector<std::vector<CellRecord>> stored,
                     int score)
    : level_(std::move(level)), random_(seed), stored_(std::move(stored)), score_(score) {}

bool ModelGame::Start() {
    lastTurn_ = rules::StartBoard(board_, level_, stored_, score_, random_);
    started_ = true;
    return true;
}

bool ModelGame::Swipe(rules::Swipe swipe) {
    // Refused before Start and after a game over, leaving board and count unchanged.
    if (!Ready()) return false;
    lastTurn_ = rules::ApplySwipe(board_, level_, swipe, random_);
    ++swipes_;
    return true;
}

bool ModelGame::Restart() {
    if (!started_) return false;
    // Stored cells and score are not passed on, unlike in Start.
    lastTurn_ = rules::RestartBoard(board_, level_, random_);
    return true;
}

}  // namespace quartet
