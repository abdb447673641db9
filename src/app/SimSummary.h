// The simulator's figures per level and bot: final scores, game lengths, the longest chain, how
// many games reach each difficulty step and when, the colors in play at the end; as a text table
// for people and as JSON lines (with one line per game) for machines.
#pragma once

#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "app/SimGames.h"

namespace quartet {

struct Percentiles {
    int p10 = 0, p50 = 0, p90 = 0, max = 0;
};
// Nearest-rank percentiles; all zero for no values.
Percentiles PercentilesOf(std::vector<int> values);

struct SimSummary {
    int level = 0;  // index into the plan's levels
    int bot = 0;
    int games = 0;  // finished games
    int cut = 0;    // of those, stopped at the swipe limit
    Percentiles score, swipes;
    int longestChain = 0;
    std::vector<double> reachedShare;     // per difficulty step
    std::vector<int> reachedMedianSwipe;  // -1 when no game reached it
    std::vector<int> colorsAtEnd;         // games ending with k colors in play, at k
    // Score against swipes: per curve point, p10, p50, p90 of the games still running there.
    std::vector<Percentiles> curve;
    std::vector<int> finalScores;
};

// One summary per level and bot, in plan order, over the finished games.
std::vector<SimSummary> Summarise(const SimPlan& plan, const std::vector<SimGame>& games);

void PrintSummaryTable(std::ostream& out, const SimPlan& plan, const std::vector<SimSummary>& summaries);
// JSON lines: one "summary" object per level and bot, then one "game" object per finished game.
void WriteSimJson(std::ostream& out, const SimPlan& plan, const std::vector<SimSummary>& summaries,
                  const std::vector<SimGame>& games);

}  // namespace quartet
