// Day numbers, dates and the daily board's seed and level.
#include "game/rules/DailyBoard.h"

#include <chrono>

#include "game/rules/GameSeed.h"
#include "game/rules/ReplayCode.h"
#include "platform/Format.h"

namespace quartet::rules {

namespace {

// The width is a minimum: 7 at width 2 gives "07", while a longer text stays whole. The sizes are
// compared first because the unsigned subtraction would wrap round.
std::string Padded(long long value, std::size_t width) {
    std::string text = engine::FormatInt(value);
    return std::string(text.size() < width ? width - text.size() : 0, '0') + text;
}

}  // namespace

std::optional<long long> DayNumber(int year, int month, int day) {
    if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // The range test above still lets 30 February through. Without this check the conversion to
    // sys_days would carry it over into March instead of refusing it.
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days{date}.time_since_epoch().count();
}

std::optional<long long> ParseDate(std::string_view text) {
    // The length is tested first, so the fixed positions read here and below all exist.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // Gives -1 at the first character that is not a digit, signs and spaces included. No run of
    // digits gives a negative value, so the caller can tell failure from "00", which DayNumber
    // then refuses.
    auto number = [&text](std::size_t from, std::size_t count) -> int {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (year < 0 || month < 0 || day < 0) return std::nullopt;
    return DayNumber(year, month, day);
}

std::string DateOf(long long day) {
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
    return Padded(static_cast<int>(date.year()), 4) + "-" + Padded(static_cast<unsigned>(date.month()), 2) +
           "-" + Padded(static_cast<unsigned>(date.day()), 2);
}

// Adding 86399 before dividing rounds the negated seconds up: -1 and -86400 both give day -1, and
// -86401 gives day -2.
long long DayOfUnixTime(long long seconds) {
    // Floor division: a moment before 1970 belongs to the day before, not day 0.
    return seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
}

// The version sits from bit 48 up, clear of the bits that day numbers from 0 to below 2^48 use.
// The final shift keeps the upper half of the mixed value, so the seed fits in 32 bits.
std::uint64_t DailySeed(long long day) {
    // 32 bits are plenty for one board a day and keep the day's replay codes short.
    return MixSeed(static_cast<std::uint64_t>(day) ^ (static_cast<std::uint64_t>(kRulesVersion) << 48) ^
                   0x5175617274657400ull) >>
           32;
}

// The early return also keeps the modulo from dividing by zero when there is one level. With 5
// levels the remainder is 0 to 3, giving levels 2 to 5. The count is part of the draw, so changing
// it can move a day to another level.
int DailyLevel(long long day, int levelCount) {
    if (levelCount <= 1) return 1;
    const std::uint64_t pick = MixSeed(static_cast<std::uint64_t>(day) ^ 0x6c6576656cull);
    return 2 + static_cast<int>(pick % static_cast<std::uint64_t>(levelCount - 1));
}

}  // namespace quartet::rules
