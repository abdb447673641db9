// The daily board as the game plays it: which day it is (the UTC day now, or the day `--date`
// set), the day of the daily game in progress, each day's result and the streak of days with one.
// The board itself is the day's level from the day's seed (rules/DailyBoard.h); its game is kept
// apart from the levels' (StoredGames::EnterDaily).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quartet {

struct Streak {
    int current = 0;  // days in a row with a result, up to today (or yesterday, before today's)
    int longest = 0;
};

class DailyGame {
public:
    // The day a DAILY tap plays: the one set, else the UTC day now.
    static long long Today();
    // Plays another day (a designer's or a test's), or the real one again with nothing.
    static void SetDate(std::optional<long long> day);
    // The day of the daily game on the screen; nothing while a level is played.
    static std::optional<long long> InProgress();
    // The score of the day's first finished daily game; nothing before one.
    static std::optional<int> ResultOf(long long day);
    // Every day with a result, in ascending order.
    static std::vector<long long> DaysWithResults();
    // A daily game on a day that already has its result: practice, which changes nothing.
    static bool Practice();
    // The game on the screen has ended with `score`: its day's result, when it is the first, which
    // is then submitted to the studio's server where the game has one. Called from
    // GameReplayRecord::GameEnded, the one place a game's end is decided.
    static void GameEnded(int score, const std::optional<std::string>& replayCode);
    // Whether the game on the screen is the daily game whose end made its day's result (the code
    // stored with the result is its code, or neither has one).
    static bool OnScreenIsDaysResult();
    // The text SHARE hands on for the daily game on the screen (DailyShareText): the day's result
    // game, or practice when the day's result is another game's; nothing while a level is played or
    // when the game has no record.
    static std::optional<std::string> ShareText();
};

// The streak of `days` (ascending, each once) as it stands on `today`.
Streak StreakOf(const std::vector<long long>& days, long long today);

}  // namespace quartet
