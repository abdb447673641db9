// Today's UTC day number on the server's clock: whether a daily code's day has begun.
#pragma once

#include <chrono>

#include "game/rules/DailyBoard.h"

namespace quartet::server {

inline int TodayUtc() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int>(
        rules::DayOfUnixTime(std::chrono::duration_cast<std::chrono::seconds>(now).count()));
}

}  // namespace quartet::server
