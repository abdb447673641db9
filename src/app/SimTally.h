// The figures of the finished games of one level and bot, gathered as each game ends, so a run
// keeps no record per game: final scores, lengths, the longest chain, the swipe at which each
// difficulty step was reached, the colors in play at the end and the score every few swipes.
// Tallies of the same level and bot add up in any order to the same figures.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "app/ValueCounts.h"

namespace quartet {

struct SimGame;

struct SimTally {
    std::int64_t games = 0;  // finished games
    std::int64_t cut = 0;    // of those, stopped at the swipe limit
    int longestChain = 0;
    ValueCounts scores, swipes;
    std::vector<ValueCounts> reached;  // per difficulty step: the swipes at which games reached it
    std::array<std::int64_t, 10> colorsAtEnd{};
    std::vector<ValueCounts> curve;  // per curve point: the scores of the games still running there

    // A finished game.
    void Add(const SimGame& game);
    void Merge(const SimTally& other);
};

}  // namespace quartet
