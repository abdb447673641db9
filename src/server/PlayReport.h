// What a studio reads from its players' analytics: per level the games started, failed and
// completed with the median score and game length; the share of installs that came back one day
// and seven days after their first; and how many installs played each day's daily board.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "server/ScoreStore.h"

namespace quartet::server {

struct LevelFunnel {
    int started = 0;
    int failed = 0;
    int completed = 0;
    double medianScore = 0;   // of the games that ended (failed or completed)
    double medianSwipes = 0;  // their length in swipes
};

struct ReturnRate {
    int installs = 0;  // installs whose first day is far enough back to have been able to return
    int returned = 0;
};

struct PlayReport {
    std::map<int, LevelFunnel> levels;
    ReturnRate day1;
    ReturnRate day7;
    std::map<int, int> dailyPlayers;  // UTC day number -> installs that started its daily board
    int installs = 0;
    int events = 0;
};

// The report of every stored event; an event whose time or fields cannot be read is left out.
PlayReport MakePlayReport(const std::vector<StoredEvent>& events);

// The report as text, one table after another.
std::string FormatPlayReport(const PlayReport& report);
// The level funnel as an SVG picture: per level, bars of games started, failed and completed.
std::string PlotLevelFunnel(const PlayReport& report);

}  // namespace quartet::server
