// Counting the stored events into the studio's report.
#include "server/PlayReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "game/rules/DailyBoard.h"

namespace quartet::server {

namespace {

// Turns stored analytics events into a report, and a report into text or an SVG picture.
// MakePlayReport goes over the events once, counting as it goes and gathering what needs the whole
// input: scores and swipes per level, active days per install, installs per daily board. After the
// loop it reduces these to medians, return rates and player counts. The two output functions read
// only the finished report, whose maps keep levels and days in ascending order.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // An even count has two middle values: 3, 4, 9, 10 gives `middle` 2 and so (4 + 9) / 2 = 6.5.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Reads only the first ten characters, the date part; `day` keeps its old value when this returns
// false.
bool DayOf(const StoredEvent& event, int& day) {
    if (event.time.size() < 10) return false;
    const auto parsed = rules::ParseDate(event.time.substr(0, 10));
    if (parsed) day = static_cast<int>(*parsed);
    return parsed.has_value();
}

}  // namespace

PlayReport MakePlayReport(const std::vector<StoredEvent>& events) {
    PlayReport report;
    std::map<int, std::vector<double>> scores;
    std::map<int, std::vector<double>> lengths;
    std::map<std::string, std::set<int>> daysOf;  // install -> the days it sent anything
    std::map<int, std::set<std::string>> daily;
    // The newest day among the events serves as today, so the same events give the same report
    // whenever it is made.
    int lastDay = 0;
    for (const StoredEvent& event : events) {
        int day = 0;
        if (!DayOf(event, day)) continue;
        ++report.events;
        lastDay = std::max(lastDay, day);
        daysOf[event.install].insert(day);
        // With exceptions off, broken JSON yields a discarded value, in which `count` finds no
        // object. The event is still counted; only its score and swipes are missing from the
        // medians.
        const nlohmann::json details = nlohmann::json::parse(event.details, nullptr, false);
        const auto count = [&details](const char* key) -> std::optional<double> {
            if (!details.is_object() || !details.contains(key) || !details[key].is_number())
                return std::nullopt;
            return details[key].get<double>();
        };
        if (event.event == "LevelStarted") ++report.levels[event.level].started;
        const bool failed = event.event == "LevelFailed";
        const bool completed = event.event == "LevelCompleted";
        if (failed) ++report.levels[event.level].failed;
        if (completed) ++report.levels[event.level].completed;
        if (failed || completed) {
            if (auto score = count("score")) scores[event.level].push_back(*score);
            if (auto swipes = count("swipes")) lengths[event.level].push_back(*swipes);
        }
        if (event.event == "DailyStarted") daily[day].insert(event.install);
    }
    for (auto& [level, funnel] : report.levels) {
        // A level with starts but no ended game has no scores: `[]` then makes an empty list,
        // whose median is 0.
        funnel.medianScore = Median(scores[level]);
        funnel.medianSwipes = Median(lengths[level]);
    }
    report.installs = static_cast<int>(daysOf.size());
    for (const auto& [install, days] : daysOf) {
        const int first = *days.begin();
        for (auto [after, rate] : {std::pair{1, &report.day1}, std::pair{7, &report.day7}}) {
            // An install counts toward a rate only if its return day lies within the data. With a
            // first day of 100 and a last day of 105, it counts for day 1 (101) but not for day 7
            // (107).
            if (first + after > lastDay) continue;
            ++rate->installs;
            // Only that exact day counts: activity on day 102 is no day-1 return.
            if (days.count(first + after)) ++rate->returned;
        }
    }
    for (const auto& [day, installs] : daily) report.dailyPlayers[day] = static_cast<int>(installs.size());
    return report;
}

std::string FormatPlayReport(const PlayReport& report) {
    std::string text = fmt::format("{} events from {} installs\n\n", report.events, report.installs);
    text += fmt::format("{:>6} {:>8} {:>8} {:>10} {:>13} {:>14}\n", "level", "started", "failed", "completed",
                        "median score", "median swipes");
    for (const auto& [level, f] : report.levels)
        text += fmt::format("{:>6} {:>8} {:>8} {:>10} {:>13} {:>14}\n", level, f.started, f.failed,
                            f.completed, f.medianScore, f.medianSwipes);
    const auto rate = [](const ReturnRate& r) {
        return r.installs == 0 ? std::string("no installs old enough")
                               : fmt::format("{:.1f} % ({} of {})", 100.0 * r.returned / r.installs,
                                             r.returned, r.installs);
    };
    text += "\nday-1 return: " + rate(report.day1) + "\nday-7 return: " + rate(report.day7) + "\n";
    text += "\ndaily board players\n";
    if (report.dailyPlayers.empty()) text += "  none yet\n";
    for (const auto& [day, players] : report.dailyPlayers)
        text += fmt::format("  {} {:>6}\n", rules::DateOf(day), players);
    return text;
}

std::string PlotLevelFunnel(const PlayReport& report) {
    constexpr int kBar = 14, kGap = 4, kGroup = 3 * kBar + 2 * kGap + 18, kHeight = 240, kTop = 40,
                  kLeft = 50;
    // Starting at 1 keeps the bar heights from dividing by zero when all counts are zero.
    int most = 1;
    for (const auto& [level, f] : report.levels) most = std::max({most, f.started, f.failed, f.completed});
    const int width = kLeft + kGroup * static_cast<int>(std::max<std::size_t>(report.levels.size(), 1)) + 20;
    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{}\" height=\"{}\" font-family=\"sans-serif\" "
        "font-size=\"11\">\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
        "<text x=\"{}\" y=\"20\" font-size=\"14\">Games per level: started, failed, completed</text>\n",
        width, kTop + kHeight + 40, kLeft);
    int x = kLeft;
    static constexpr const char* kColors[] = {"#4c78a8", "#e45756", "#54a24b"};
    for (const auto& [level, f] : report.levels) {
        const int counts[] = {f.started, f.failed, f.completed};
        for (int i = 0; i < 3; ++i) {
            // Heights scale to the tallest bar: with `most` 50, a count of 25 gives 25 * 240 / 50
            // = 120. SVG's y grows downward, so that bar starts at 40 + 240 - 120 = 160 and ends
            // on the shared base line at 280.
            const int h = counts[i] * kHeight / most;
            svg += fmt::format(
                "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"{}\"><title>{}</title></rect>\n",
                x + i * (kBar + kGap), kTop + kHeight - h, kBar, h, kColors[i], counts[i]);
        }
        svg += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"middle\">{}</text>\n",
                           x + (3 * kBar + 2 * kGap) / 2, kTop + kHeight + 16, level);
        x += kGroup;
    }
    svg += fmt::format("<text x=\"{}\" y=\"{}\">level</text>\n</svg>\n", kLeft, kTop + kHeight + 34);
    return svg;
}

}  // namespace quartet::server
