// One way to play a game from outside, shared by `quartet script`, `quartet sim`, the benchmarks,
// the tests and the fuzz targets: start, ready for a swipe, swipe (and let the board settle) and
// restart after a game over. Two games stand behind it: the animated game screen played headless
// (AnimatedGame) and the model (ModelGame).
#pragma once

#include "game/rules/BoardModel.h"

namespace quartet {

class GameDriver {
public:
    virtual ~GameDriver() = default;

    // Builds the board (from what the store holds) and lets it settle. False when no board came up.
    virtual bool Start() = 0;
    // Ready for a swipe: the board showing has last announced `stable`, nothing moves and no match
    // waits to blast.
    virtual bool Ready() const = 0;
    // The board is full and quiet: no swipe can change it any more (the result popup may still be
    // a second away).
    virtual bool GameOver() const = 0;
    // Waits until the board is ready, swipes, and waits until it is ready again or the game is
    // over. False when the swipe could not be made or the board did not settle.
    virtual bool Swipe(rules::Swipe swipe) = 0;
    // A new game on the same level after a game over. False when none could be started.
    virtual bool Restart() = 0;

    int swipes() const { return swipes_; }

protected:
    int swipes_ = 0;
};

}  // namespace quartet
