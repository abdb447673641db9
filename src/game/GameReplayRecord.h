// GameReplayRecord: the record of the game in progress: the seed it started from and every swipe since, kept
// in the store beside its cells, so that any game has a replay code and a game resumed after a quit plays on
// with the very draws it would have had.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/rules/BoardModel.h"
#include "game/rules/LevelRules.h"
#include "game/rules/ReplayCode.h"
#include "game/rules/ReplayGame.h"

namespace quartet {

class GameReplayRecord {
public:
    // A game starting on an empty board: the random source starts again from `seed`, and the
    // record holds the seed and no swipe yet.
    static void StartFresh(std::uint64_t seed);
    // The seed of the next game of this run that starts on an empty board (rules::GameSeed).
    static std::uint64_t NextRunSeed();
    // A game built from stored cells: when the stored record replays on `level` to the stored
    // board and score (or does so without its last swipe, a move a quit cut short), the random
    // source is set where that game left it. Otherwise the game has no record, and any stored
    // one is removed.
    static void Resume(const rules::LevelRules& level, int boardSize);
    // A swipe the board is playing.
    static void Swiped(rules::Swipe swipe);

    // The record of the game in progress, as a replay of level `level` (of daily day `day`, or
    // -1); nothing when the game has none.
    static std::optional<rules::Replay> Current(int level, long long day, const rules::LevelRules& rules);
    // The replay code of the game on the game screen; nothing without a record or a level.
    static std::optional<std::string> CodeOfGameOnScreen();
    // The game on the game screen replayed on the rules: its record and what it came to; nothing
    // without a record, or when the record does not play.
    struct Replayed {
        rules::Replay replay;
        rules::ReplayOutcome outcome;
    };
    static std::optional<Replayed> ReplayGameOnScreen();
    // The game on the screen has ended with `score`: counted once in the statistics, and the
    // day's result when it is a daily game's first. A tutorial replay counts nowhere.
    static void GameEnded(int score);
};

}  // namespace quartet
