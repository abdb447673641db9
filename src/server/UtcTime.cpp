// UTC dates without the C library's time zone: days from civil dates by the proleptic Gregorian
// calendar, so the server's day never depends on the machine's TZ.
#include "server/UtcTime.h"

#include <chrono>

#include "platform/Format.h"

namespace quartet::server {

namespace {

using Days = std::chrono::sys_days;

// Pads to at least two digits, so 7 gives "07"; larger values pass through uncut.
std::string Two(unsigned value) { return (value < 10 ? "0" : "") + engine::FormatInt(value); }

}  // namespace

std::string UtcNowText() {
    // Date and time of day both come from this one reading. Two readings could straddle midnight
    // and pair one day's date with the next day's time.
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const auto day = std::chrono::floor<std::chrono::days>(now);
    const std::chrono::hh_mm_ss clock(now - day);
    return DateOfDay(static_cast<int>(day.time_since_epoch().count())) + "T" + Two(clock.hours().count()) +
           ":" + Two(clock.minutes().count()) + ":" + Two(static_cast<unsigned>(clock.seconds().count())) +
           "Z";
}

int UtcDayNumber() {
    // Floor rounds down, not toward zero: an hour before the epoch is day -1, not day 0.
    const auto day = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    return static_cast<int>(day.time_since_epoch().count());
}

std::string DateOfDay(int day) {
    const std::chrono::year_month_day date{Days{std::chrono::days{day}}};
    const int year = static_cast<int>(date.year());
    std::string text = engine::FormatInt(year);
    while (text.size() < 4) text.insert(text.begin(), '0');
    return text + "-" + Two(static_cast<unsigned>(date.month())) + "-" +
           Two(static_cast<unsigned>(date.day()));
}

// Writes `day` only on success, so a refused text leaves the caller's value alone. "1970-01-02"
// gives 1.
bool DayOfDate(const std::string& date, int& day) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
    const auto year = engine::ParseInt(date.substr(0, 4));
    const auto month = engine::ParseInt(date.substr(5, 2));
    const auto dayOfMonth = engine::ParseInt(date.substr(8, 2));
    // The lower bounds come before the casts to unsigned, where a negative number would turn into
    // a huge one.
    if (!year || !month || !dayOfMonth || *year < 0 || *month < 1 || *dayOfMonth < 1) return false;
    const std::chrono::year_month_day ymd{std::chrono::year{*year},
                                          std::chrono::month{static_cast<unsigned>(*month)},
                                          std::chrono::day{static_cast<unsigned>(*dayOfMonth)}};
    // Catches dates whose parts look fine but do not exist: 2023-02-29 stops here, 2024-02-29
    // passes.
    if (!ymd.ok()) return false;
    day = static_cast<int>(Days{ymd}.time_since_epoch().count());
    return true;
}

}  // namespace quartet::server
