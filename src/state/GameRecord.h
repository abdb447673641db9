// GameRecord: what the game in progress has done besides its score (its moves and its longest
// chain), what its end has settled (its coins banked, whether it beat the best), whether it reached
// its level's goal, and the stars its level has earned. Read from and written to the store at every
// use, like CurrentGame, and parked with the level (StoredGames).
#pragma once

namespace quartet {

class GameRecord {
public:
    static int moves();
    static void CountMove();
    static int longestChain();
    // Keeps the longest chain of the game: the combo `combo` was reached.
    static void NoteChain(int combo);

    // The game's coins (one per 100 points of the stored score) go to the purse, once per game:
    // a later call, a relaunch or a second popup pays nothing. Returns the game's coins.
    static int BankCoins();
    static bool CoinsBanked();
    // Whether the ended game beat the best score it started with.
    static bool BeatBest();
    static void SetBeatBest(bool value);

    // The goal's popup shows once per game.
    static bool GoalReached();
    static void SetGoalReached(bool value);
    // The stars of the level in progress, best ever (0 to 3); raising never lowers them.
    static int stars();
    static void RaiseStars(int earned);

    // A new game on the same level: everything of the game above back to 0 (best and stars stay).
    static void StartNewGame();
};

}  // namespace quartet
