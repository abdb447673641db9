// Adding games and tallies up.
#include "app/SimTally.h"

#include <algorithm>

#include "app/SimGames.h"

namespace quartet {

// Collects figures of games without keeping the games, so that partial tallies can be merged in
// any grouping. Add expects a finished game: one that was interrupted would be counted as cut.
void SimTally::Add(const SimGame& game) {
    ++games;
    if (!game.ended) ++cut;
    longestChain = std::max(longestChain, game.longestChain);
    scores.Add(game.score);
    swipes.Add(game.swipes);
    if (reached.size() < game.reachedAt.size()) reached.resize(game.reachedAt.size());
    // Steps the game never reached add nothing, so a step's total is the number of games that
    // reached it.
    for (std::size_t k = 0; k < game.reachedAt.size(); ++k)
        if (game.reachedAt[k] >= 0) reached[k].Add(game.reachedAt[k]);
    if (game.colorsAtEnd >= 0 && game.colorsAtEnd < static_cast<int>(colorsAtEnd.size()))
        ++colorsAtEnd[static_cast<std::size_t>(game.colorsAtEnd)];
    // Shorter games add to fewer points, so point k counts only games that got that far.
    if (curve.size() < game.curve.size()) curve.resize(game.curve.size());
    for (std::size_t k = 0; k < game.curve.size(); ++k) curve[k].Add(game.curve[k]);
}

// Merging an empty tally changes nothing, so idle threads do no harm.
void SimTally::Merge(const SimTally& other) {
    games += other.games;
    cut += other.cut;
    longestChain = std::max(longestChain, other.longestChain);
    scores.Merge(other.scores);
    swipes.Merge(other.swipes);
    if (reached.size() < other.reached.size()) reached.resize(other.reached.size());
    for (std::size_t k = 0; k < other.reached.size(); ++k) reached[k].Merge(other.reached[k]);
    for (std::size_t c = 0; c < colorsAtEnd.size(); ++c) colorsAtEnd[c] += other.colorsAtEnd[c];
    if (curve.size() < other.curve.size()) curve.resize(other.curve.size());
    for (std::size_t k = 0; k < other.curve.size(); ++k) curve[k].Merge(other.curve[k]);
}

}  // namespace quartet
