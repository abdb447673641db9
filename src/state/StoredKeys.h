// Every key the game keeps in the preference store, named once. The game in progress keeps its
// counters and one key per cell; another level's parked game keeps the same keys behind that
// level's prefix (StoredGames).
#pragma once

#include <string>

#include "platform/Format.h"

namespace quartet::keys {

// Counters.
inline constexpr char kScore[] = "score";
inline constexpr char kBestScore[] = "bestScore";
inline constexpr char kMoney[] = "money";
inline constexpr const char* kCounters[] = {kScore, kBestScore, kMoney};

// Switches and progress, stored as 0 or 1.
inline constexpr char kNewHighScore[] = "NewHighScore";
inline constexpr char kGamePaused[] = "gamePaused";
inline constexpr char kVibrate[] = "vibrate";
inline constexpr char kSoundFx[] = "SoundFx";
inline constexpr char kShowSymbols[] = "ShowSymbols";
inline constexpr char kReducedMotion[] = "ReducedMotion";
inline constexpr char kFtueDone[] = "FtueDone";
// The player's first blast after the tutorial: the rule under the board has been seen at work.
inline constexpr char kRuleLearned[] = "RuleLearned";

// The record of the game in progress (GameRecord): its moves, its longest chain, whether its coins
// are banked and its best beaten (once it has ended), whether its goal was reached; and the stars
// its level has earned, best ever.
inline constexpr char kMoves[] = "moves";
inline constexpr char kLongestChain[] = "longestChain";
inline constexpr char kCoinsBanked[] = "coinsBanked";
inline constexpr char kBeatBest[] = "beatBest";
inline constexpr char kGoalReached[] = "goalReached";
inline constexpr char kStars[] = "stars";
// What a new game on the same level starts again from 0.
inline constexpr const char* kPerGame[] = {kScore,       kMoves,    kLongestChain,
                                           kCoinsBanked, kBeatBest, kGoalReached};
// What each level keeps of its own, parked with it while another level is played.
inline constexpr const char* kParkedCounters[] = {kScore,       kBestScore, kMoves,       kLongestChain,
                                                  kCoinsBanked, kBeatBest,  kGoalReached, kStars};

// The level being played, counted from 1.
inline constexpr char kSelectedLevelIndex[] = "SelectedLevelIndex";
// The number of the level whose game the live keys hold. A store written before it was kept holds
// the selected level's game.
inline constexpr char kLevelInProgress[] = "LevelInProgress";

// The studio's server: this install's random id, the last analytics sequence number, whether the
// player shares play data (1, the default) and the submissions and events waiting to go, each
// under its prefix and a zero-padded number that keeps them in order.
inline constexpr char kInstallId[] = "installId";
inline constexpr char kAnalyticsSequence[] = "analyticsSequence";
inline constexpr char kSharePlayData[] = "SharePlayData";
inline constexpr char kOutboxScorePrefix[] = "outbox score/";
inline constexpr char kOutboxEventPrefix[] = "outbox event/";
// The player's best verified rank on a day's daily board: "daily rank/YYYY-MM-DD".
inline constexpr char kDailyRankPrefix[] = "daily rank/";
// 1 once the page's own origin answered as the studio's server: a later visit that finds it out of
// reach (played from the offline copy) keeps its results and events for it.
inline constexpr char kOriginIsServer[] = "originIsServer";

// The record of the game in progress, parked with its cells: the seed it started from (decimal
// text) and its swipes since, one letter each (L, U, R, D).
inline constexpr char kGameSeed[] = "gameSeed";
inline constexpr char kSwipes[] = "swipes";
// Set once the game's end has been counted in the statistics, so a board that comes back ended
// after a quit is not counted again.
inline constexpr char kGameCounted[] = "gameCounted";
inline constexpr const char* kRecordKeys[] = {kGameSeed, kSwipes, kGameCounted};

// The daily board: the UTC day number of the daily game while it is the game in progress; its game
// waits behind "daily/" (with "daily/day", the day it belongs to) while a level is played; each
// day's result (its first finished game's score) and that game's replay code.
inline constexpr char kDailyDay[] = "DailyDay";
inline constexpr char kDailyPrefix[] = "daily/";
inline constexpr char kParkedDay[] = "daily/day";
inline std::string DailyResultKey(long long day) { return "daily result/" + engine::FormatInt(day); }
inline std::string DailyCodeKey(long long day) { return "daily code/" + engine::FormatInt(day); }
inline constexpr char kDailyResultPrefix[] = "daily result/";

// Statistics over every finished game.
inline constexpr char kGamesPlayed[] = "stats/games";
inline constexpr char kScoreTotal[] = "stats/scoreTotal";
inline constexpr char kStatsLongestChain[] = "stats/longestChain";

// The cell at (x, y): "x,y".
inline std::string CellKey(int x, int y) { return engine::FormatInt(x) + "," + engine::FormatInt(y); }

// What comes before each key of level `level`'s parked game: "level K/".
inline std::string ParkedPrefix(int level) { return "level " + engine::FormatInt(level) + "/"; }

// What comes before each key of the game in progress while the tutorial replays on its own board.
inline constexpr char kTutorialPrefix[] = "before tutorial/";

}  // namespace quartet::keys
