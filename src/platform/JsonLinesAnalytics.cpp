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
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                       tm.tm_hour, tm.tm_min, tm.tm_sec);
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
