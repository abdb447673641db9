// The record of the game in progress, in the store.
#include "state/GameRecord.h"

#include <algorithm>
#include <limits>

#include "platform/App.h"
#include "state/CurrentGame.h"
#include "state/StoredKeys.h"

namespace quartet {
namespace {

int Get(const char* key) { return engine::app().prefs().GetInt(key, 0); }
void Set(const char* key, int value) { engine::app().prefs().SetInt(key, value); }

}  // namespace

int GameRecord::moves() { return Get(keys::kMoves); }

void GameRecord::CountMove() {
    // Stops at the largest int, since adding one to it would overflow.
    if (moves() < std::numeric_limits<int>::max()) Set(keys::kMoves, moves() + 1);
}

int GameRecord::longestChain() { return Get(keys::kLongestChain); }

void GameRecord::NoteChain(int combo) {
    if (combo > longestChain()) Set(keys::kLongestChain, combo);
}

int GameRecord::BankCoins() {
    // Integer division drops the rest: 1234 points give 12 coins, 99 give none. A negative score
    // counts as 0.
    const int coins = std::max(CurrentGame::score(), 0) / 100;
    if (CoinsBanked()) return coins;
    // Marked before paying: AddMoney raises the counter's text event, and a listener that came
    // back here would otherwise be paid again.
    Set(keys::kCoinsBanked, 1);
    CurrentGame::AddMoney(coins);
    return coins;
}

bool GameRecord::CoinsBanked() { return Get(keys::kCoinsBanked) == 1; }
bool GameRecord::BeatBest() { return Get(keys::kBeatBest) == 1; }
void GameRecord::SetBeatBest(bool value) { Set(keys::kBeatBest, value ? 1 : 0); }
bool GameRecord::GoalReached() { return Get(keys::kGoalReached) == 1; }
void GameRecord::SetGoalReached(bool value) { Set(keys::kGoalReached, value ? 1 : 0); }
int GameRecord::stars() { return std::clamp(Get(keys::kStars), 0, 3); }

void GameRecord::RaiseStars(int earned) {
    // Compares with the clamped count and caps what it stores: with 1 star kept, an `earned` of 5
    // stores 3.
    if (earned > stars()) Set(keys::kStars, std::min(earned, 3));
}

void GameRecord::StartNewGame() {
    // The list decides what is reset; a per-game key left out of it would carry over into the next
    // game.
    for (const char* key : keys::kPerGame) Set(key, 0);
}

}  // namespace quartet
