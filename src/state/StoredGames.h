// The game of each level. The game in progress keeps the keys it always had (one "x,y" cell key
// per grid position, "score", "bestScore"), so a store written before levels kept their own games
// reads as before: its game is the selected level's. Choosing another level parks the game in
// progress under that level's own keys ("level K/x,y", "level K/score", "level K/bestScore") and
// brings the chosen level's parked game back, or starts it fresh. Coins stay one purse.
#pragma once

#include <string>
#include <vector>

namespace quartet {

class StoredGames {
public:
    // The key under which level `level` keeps `key` while another level is played.
    static std::string ParkedKey(int level, const std::string& key);
    // Whether `key` is a live cell key: two whole numbers joined by a comma ("3,2").
    static bool IsCellKey(const std::string& key);

    // Parks the game in progress as level `from`'s (the cells of its board of side `size`; any
    // other live cell is dropped) and makes level `to`'s parked game, or a fresh one, the game in
    // progress. Nothing happens when the two are the same level. All in one commit.
    static void Switch(int from, int size, int to);
    // The best score of `level`: the live one for the level in progress, else its parked one (0).
    static int BestOf(int level, int inProgress);
    // Empties every live cell key, whatever board wrote it (a restart after a lost game).
    static void ClearLiveCells();
    // Deletes the live cell keys outside a board of side `size` (a store written when the level
    // had a larger board) and returns those that held pieces, so the board can say what it drops.
    static std::vector<std::string> DropCellsOutside(int size);
};

}  // namespace quartet
