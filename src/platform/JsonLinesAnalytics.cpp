// The analytics line format, and the sink of desktop runs: one JSON object per line, appended to a
// file.
#include <fmt/format.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <nlohmann/json.hpp>

#include "platform/Diagnostics.h"
#include "platform/Services.h"

namespace engine {

std::string UtcTime(std::time_t when) {
    std::tm tm{};
    gmtime_r(&when, &tm);
    const int year = tm.tm_year + 1900;
    if (year < 0 || year > 9999)
        return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", year, tm.tm_mon + 1, tm.tm_mday,
                           tm.tm_hour, tm.tm_min, tm.tm_sec);
    // The digits by hand: the page's first event is stamped while the game starts, and there the
    // first use of fmt's formatting costs a millisecond of compiling the module's code.
    char text[] = "0000-00-00T00:00:00Z";
    const auto put = [&text](std::size_t at, std::size_t digits, int value) {
        for (std::size_t i = digits; i-- > 0; value /= 10) text[at + i] = static_cast<char>('0' + value % 10);
    };
    put(0, 4, year);
    put(5, 2, tm.tm_mon + 1);
    put(8, 2, tm.tm_mday);
    put(11, 2, tm.tm_hour);
    put(14, 2, tm.tm_min);
    put(17, 2, tm.tm_sec);
    return text;
}

std::string UtcNow() {
    return UtcTime(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
}

std::string AnalyticsJsonLine(const AnalyticsEvent& e, const std::string& time) {
    nlohmann::ordered_json line;
    line["time"] = time;
    line["event"] = e.event;
    line["level"] = e.level;
    // A custom event name is outside text; bad UTF-8 is replaced rather than thrown about.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonLinesAnalytics::Send(const AnalyticsEvent& e) {
    RecordingAnalytics::Send(e);

    std::string text = AnalyticsJsonLine(e) + "\n";

    std::FILE* file = std::fopen(path_.c_str(), "a");
    bool ok = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    int error = errno;
    if (file && std::fclose(file) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok && !reported_) {
        engine::ReportLine() << "quartet: cannot write analytics to " << path_ << ": "
                             << std::strerror(error);
        reported_ = true;
    }
}

}  // namespace engine
