// One self-contained SVG of a simulator run: per level a row with the final-score histogram of
// each bot and its score against swipes (median with a p10-p90 band); with several levels, a first
// row with the median game length and score across the pack, so the difficulty curve shows.
#pragma once

#include <string>
#include <vector>

#include "app/SimSummary.h"

namespace quartet {

std::string SimPlotSvg(const SimPlan& plan, const std::vector<SimSummary>& summaries);

}  // namespace quartet
