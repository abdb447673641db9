// The analytics file sink: one JSON object per line, and a file that cannot be written.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "TempDir.h"
#include "platform/Services.h"

namespace engine {
namespace {

TEST(JsonLinesAnalyticsTest, AppendsOneObjectPerEvent) {
    TempDir dir;
    std::string path = dir / "analytics.jsonl";
    {
        JsonLinesAnalytics first(path);
        first.LevelStarted(1);
        first.Custom("FTUE_1_Finished", 0);
    }
    JsonLinesAnalytics second(path);  // a later run appends
    second.Custom("odd \"name\"\nwith\tcontrols \xff", -3);
    ASSERT_EQ(second.events.size(), 1u);
    EXPECT_EQ(second.events[0].level, -3);

    std::ifstream in(path);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) {
        ASSERT_TRUE(nlohmann::json::accept(line)) << line;
        lines.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(lines.size(), 3u);
    const std::regex utc(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}Z)");
    for (const auto& line : lines) {
        EXPECT_EQ(line.size(), 3u);
        EXPECT_TRUE(std::regex_match(line.at("time").get<std::string>(), utc)) << line;
    }
    EXPECT_EQ(lines[0].at("event"), "level_started");
    EXPECT_EQ(lines[0].at("level"), 1);
    EXPECT_EQ(lines[1].at("event"), "FTUE_1_Finished");
    EXPECT_EQ(lines[1].at("level"), 0);
    EXPECT_EQ(lines[2].at("event").get<std::string>().rfind("odd \"name\"\nwith\tcontrols ", 0), 0u);
    EXPECT_EQ(lines[2].at("level"), -3);
}

TEST(JsonLinesAnalyticsTest, AnUnwritableFileIsReportedOnceAndEventsAreStillKept) {
    TempDir dir;
    std::string file = dir.Write("plain-file", "x");
    JsonLinesAnalytics analytics(file + "/analytics.jsonl");
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW({
        analytics.LevelStarted(2);
        analytics.LevelFailed(2);
    });
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(file + "/analytics.jsonl"), std::string::npos) << err;
    ASSERT_EQ(analytics.events.size(), 2u);
    EXPECT_EQ(analytics.events[1].event, "level_failed");
}

}  // namespace
}  // namespace engine
