// The game of each level. The game in progress keeps the keys it always had (one "x,y" cell key
// per grid position, "score", "bestScore"), so a store written before levels kept their own games
// reads as before: its game is the selected level's. Choosing another level parks the game in
// progress under that level's own keys ("level K/x,y", "level K/score", "level K/bestScore", the
// rest of its record and its stars) and
// brings the chosen level's parked game back, or starts it fresh. Coins stay one purse. The live
// keys carry the number of their level ("LevelInProgress"), so a stored index that comes to name
// another level (files removed, renamed, a gap) never plays or parks one level's game as another's.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quartet {

class StoredGames {
public:
    // The key under which level `level` keeps `key` while another level is played.
    static std::string ParkedKey(int level, const std::string& key);
    // Whether `key` is a live cell key: two whole numbers joined by a comma ("3,2").
    static bool IsCellKey(const std::string& key);

    // The level whose game the live keys hold; `selected` (the level the stored index plays) for a
    // store written before the live game kept its level's number.
    static int LevelInProgress(int selected);
    // Makes level `level`'s game the game in progress. A live game of another level (its file gone
    // or renamed, or the stored index now naming another level) is parked under its own number
    // with all its cells first, to come back with its file. Returns the level the live game was of.
    static int TakeUp(int level);
    // Parks the game in progress as level `from`'s (the cells of its board of side `size`; any
    // other live cell is dropped) and makes level `to`'s parked game, or a fresh one, the game in
    // progress. Nothing moves when the two are the same level. All in one commit.
    static void Switch(int from, int size, int to);
    // The counters of the game stored behind `prefix` ("" for the game in progress, which also
    // checks the coins): one of the wrong kind or outside 0 to the largest integer is named in one
    // line and starts again from 0; a best below its score is raised to it, with a line.
    static void MendCounters(const std::string& prefix);
    // The UTC day of the daily game when it is the game in progress (a stored value that is not a
    // day is named in one line and left).
    static std::optional<long long> DailyInProgress();
    // Makes day `day`'s daily game the game in progress: the game in progress is parked as level
    // `from`'s (or, when it is another day's daily game, as the daily's), and the daily game parked
    // for that day comes back, or a fresh one starts. Nothing moves when that day is in progress.
    static void EnterDaily(long long day, int from, int size);
    // Parks the daily game in progress, with its day, and makes level `to`'s game the game in
    // progress. Switch does this itself while a daily game is in progress.
    static void LeaveDaily(int size, int to);
    // The best score of `level`: the live one for the level in progress, else its parked one (0).
    static int BestOf(int level, int inProgress);
    // The tutorial replays on a board of its own: the game in progress (its cells, score, best and
    // high-score flag) waits under "before tutorial/" keys, the live cells are emptied and the score
    // starts from 0. Asked again during a replay, the game parked first stands.
    static void ParkForTutorial();
    // Whether a game in progress waits for a replayed tutorial to end.
    static bool TutorialReplaying();
    // The replay is over (finished, or left for another level): whatever it played is dropped, the
    // waiting game is live again and the tutorial is marked done. Nothing happens without a replay.
    static void EndTutorialReplay();
    // Any of a level's own counters (keys::kParkedCounters), live or parked as BestOf.
    static int CounterOf(int level, int inProgress, const char* key);
    // Empties every live cell key, whatever board wrote it (a restart after a lost game).
    static void ClearLiveCells();
    // The live cell keys outside a board of side `size` that hold pieces (a store written when the
    // level had a larger board, or a file saved for a moment with a smaller one).
    static std::vector<std::string> HeldCellsOutside(int size);
    // Deletes the live cell keys outside a board of side `size`: a move was played on it.
    static void DropCellsOutside(int size);
};

}  // namespace quartet
