// The DAILY control: today's daily board, a game of its own beside the levels' games.
#pragma once

namespace quartet {

// Parks the game in progress and plays today's daily game (the one in progress, or a fresh one
// on the day's board); nothing when it is already on the screen.
void StartDaily();

}  // namespace quartet
