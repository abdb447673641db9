// The simulator's figures per level and bot: final scores, game lengths, the longest chain, how
// many games reach each difficulty step and when, the colors in play at the end; as a text table
// for people and as JSON lines (with one line per game) for machines.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "app/SimGames.h"
#include "app/ValueCounts.h"

namespace quartet {

struct SimSummary {
    int level = 0;  // index into the plan's levels
    int bot = 0;
    std::int64_t games = 0;  // finished games
    std::int64_t cut = 0;    // of those, stopped at the swipe limit
    Percentiles score, swipes;
    int longestChain = 0;
    std::vector<double> reachedShare;       // per difficulty step
    std::vector<int> reachedMedianSwipe;    // -1 when no game reached it
    std::vector<std::int64_t> colorsAtEnd;  // games ending with k colors in play, at k
    // Score against swipes: per curve point, p10, p50, p90 of the games still running there.
    std::vector<Percentiles> curve;
    ValueCounts finalScores;
};

// One summary per level and bot, in plan order, from the run's tallies.
std::vector<SimSummary> Summarise(const SimPlan& plan, const std::vector<SimTally>& tallies);

void PrintSummaryTable(std::ostream& out, const SimPlan& plan, const std::vector<SimSummary>& summaries);
// JSON lines: one "summary" object per level and bot, then (from WriteSimGameLine) one "game"
// object per finished game.
void WriteSimSummaryLines(std::ostream& out, const SimPlan& plan, const std::vector<SimSummary>& summaries);
void WriteSimGameLine(std::ostream& out, const SimPlan& plan, const SimGame& game);

}  // namespace quartet
