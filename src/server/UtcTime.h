// The server's clock in UTC: the time stamped on what it stores, and today's day number, which
// decides whether a daily code's day has begun.
#pragma once

#include <string>

namespace quartet::server {

// Now as "YYYY-MM-DDTHH:MM:SSZ".
std::string UtcNowText();
// Days since 1970-01-01 in UTC.
int UtcDayNumber();
// The day number's date, "YYYY-MM-DD"; and back, false for a text that is not a real date.
std::string DateOfDay(int day);
bool DayOfDate(const std::string& date, int& day);

}  // namespace quartet::server
