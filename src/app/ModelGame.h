// The rules' model behind the game driver: the same game as the animated screen for the same seed,
// level and stored cells, without any timing, so a swipe costs microseconds.
#pragma once

#include <vector>

#include "app/GameDriver.h"
#include "game/CellRecord.h"
#include "game/rules/Rules.h"
#include "platform/Random.h"

namespace quartet {

class ModelGame : public GameDriver {
public:
    // `stored`: the records of each cell in board order, as the store holds them; `score` the
    // stored score the board starts at.
    ModelGame(rules::LevelRules level, std::uint64_t seed, std::vector<std::vector<CellRecord>> stored = {},
              int score = 0);

    bool Start() override;
    bool Ready() const override { return started_ && !board_.gameOver; }
    bool GameOver() const override { return started_ && board_.gameOver; }
    bool Swipe(rules::Swipe swipe) override;
    bool Restart() override;

    const rules::BoardModel& board() const { return board_; }
    const rules::LevelRules& level() const { return level_; }
    engine::Random& random() { return random_; }
    // What the last swipe (or the start) did.
    const rules::Turn& lastTurn() const { return lastTurn_; }

private:
    rules::LevelRules level_;
    engine::Random random_;
    std::uint64_t seed_;
    // Games started on an empty board so far, each from a seed of its own.
    int freshStarts_ = 0;
    std::vector<std::vector<CellRecord>> stored_;
    int score_;
    rules::BoardModel board_;
    rules::Turn lastTurn_;
    bool started_ = false;
};

}  // namespace quartet
