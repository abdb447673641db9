// The daily board: one game a UTC day, the same for every player and every platform. A day is a
// day number (days since 1970-01-01 in UTC), never a local date, so two players sharing at the same
// moment play the same board and a streak never rolls over at a time zone's midnight.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quartet::rules {

// The UTC day number of a calendar date; nothing when the date does not exist.
std::optional<long long> DayNumber(int year, int month, int day);
// A date written YYYY-MM-DD, as `--date` takes it; nothing when it is not one.
std::optional<long long> ParseDate(std::string_view text);
// YYYY-MM-DD of a day number.
std::string DateOf(long long day);
// The day number of a moment, in seconds since 1970-01-01 UTC.
long long DayOfUnixTime(long long seconds);

// The seed of a day's board: the day number and the rules version, mixed, so a rules change gives
// every day a new board rather than replaying old days' games differently.
std::uint64_t DailySeed(long long day);
// The level (1 to levelCount) a day is played on: drawn from the day, never the first level (the
// tutorial's) when there are others.
int DailyLevel(long long day, int levelCount);

}  // namespace quartet::rules
