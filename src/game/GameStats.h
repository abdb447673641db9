// The statistics over every finished game, kept in the store: games played, the sum of their
// scores (for the average) and the longest chain of any.
#pragma once

namespace quartet {

struct Statistics {
    int games = 0;
    int averageScore = 0;
    int longestChain = 0;
};

class GameStats {
public:
    static void GameEnded(int score, int longestChain);
    static Statistics Read();
};

}  // namespace quartet
