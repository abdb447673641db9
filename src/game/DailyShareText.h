// DailyShareText: the few lines a player shares of a daily game: the day, the score, the swipes
// and the longest chain, the final board as coloured squares, and the replay code that proves it.
// Plain text, the same on every machine (figures in the "C" form).
#pragma once

#include <string>
#include <vector>

#include "game/rules/BoardModel.h"
#include "platform/Math.h"

namespace quartet {

struct DailyShare {
    long long day = 0;  // the UTC day number of the daily board
    bool practice = false;
    int score = 0;
    int swipes = 0;
    int longestChain = 0;
    rules::BoardModel board;  // the final board
    std::string code;         // its replay code
};

// `colors` is the game's palette (entry k for color k), which the squares follow.
std::string DailyShareText(const DailyShare& share, const std::vector<engine::Color>& colors);

// The square that stands for `color` in a shared text (UTF-8): the nearest of the coloured
// square characters that every phone shows. An empty cell is the black square.
std::string ShareSquareOf(const engine::Color& color);

// The color that covers most of a group (a full piece counts four quarters, a stick two, a mini
// one; a tie goes to the first); 0 for a group without pieces.
int MainColorOf(const rules::Group& group);

}  // namespace quartet
