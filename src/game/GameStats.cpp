// Counting finished games.
#include "game/GameStats.h"

#include <algorithm>

#include "game/rules/Rules.h"
#include "platform/App.h"
#include "platform/PrefStore.h"
#include "state/StoredKeys.h"

namespace quartet {

// Keeps running totals in the store and derives the average only when read, so a finished game
// must be added exactly once; negative stored values are taken as 0 on both paths.
void GameStats::GameEnded(int score, int longestChain) {
    engine::PrefStore& prefs = engine::app().prefs();
    prefs.SetInt(keys::kGamesPlayed, rules::AddPoints(std::max(prefs.GetInt(keys::kGamesPlayed, 0), 0), 1));
    prefs.SetInt(keys::kScoreTotal, rules::AddPoints(std::max(prefs.GetInt(keys::kScoreTotal, 0), 0), score));
    prefs.SetInt(keys::kStatsLongestChain, std::max(prefs.GetInt(keys::kStatsLongestChain, 0), longestChain));
}

Statistics GameStats::Read() {
    engine::PrefStore& prefs = engine::app().prefs();
    Statistics stats;
    stats.games = std::max(prefs.GetInt(keys::kGamesPlayed, 0), 0);
    const int total = std::max(prefs.GetInt(keys::kScoreTotal, 0), 0);
    // Whole-number division drops the fraction: 100 points over 3 games give 33. The test avoids
    // dividing by zero before the first game.
    stats.averageScore = stats.games > 0 ? total / stats.games : 0;
    stats.longestChain = std::max(prefs.GetInt(keys::kStatsLongestChain, 0), 0);
    return stats;
}

}  // namespace quartet
