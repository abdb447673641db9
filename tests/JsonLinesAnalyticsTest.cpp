// The analytics file sink: one JSON object per line, and a file that cannot be written.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <locale>
#include <nlohmann/json.hpp>

#include "SaidLines.h"
#include "TempDir.h"
#include "platform/Services.h"

namespace engine {
namespace {

// "2026-12-23T07:30:59Z": digits where the pattern has 9.
bool IsUtcTime(const std::string& text) {
    // Only the shape is checked, not the ranges: a month of 13 would pass. A year of five digits
    // makes the text one character longer and fails.
    const std::string pattern = "9999-99-99T99:99:99Z";
    // Equal lengths also keep the loop below, which indexes both strings with one counter, inside
    // the text.
    if (text.size() != pattern.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (pattern[i] == '9' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != pattern[i])
            return false;
    return true;
}

TEST(JsonLinesAnalyticsTest, AppendsOneObjectPerEvent) {
    TempDir dir;
    std::string path = dir / "analytics.jsonl";
    {
        // The block ends the first sink before the second opens the same path, as one run follows
        // another.
        JsonLinesAnalytics first(path);
        first.LevelStarted(1);
        first.Custom("FTUE_1_Finished", 0);
    }
    JsonLinesAnalytics second(path);  // a later run appends
    // The quotes, line break and tab have to be escaped, or the object would be broken or spread
    // over two lines. The byte 0xff is not valid UTF-8 and must not spoil the line either.
    second.Custom("odd \"name\"\nwith\tcontrols \xff", -3);
    // The list in memory holds this object's own events, while the file holds those of both.
    ASSERT_EQ(second.events.size(), 1u);
    EXPECT_EQ(second.events[0].level, -3);

    std::ifstream in(path);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) {
        // Checked before parsing, since parse throws on bad text and the failure would not show
        // the line.
        ASSERT_TRUE(nlohmann::json::accept(line)) << line;
        lines.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines) {
        // Exactly time, event and level; a further field would fail here.
        EXPECT_EQ(line.size(), 3u);
        EXPECT_TRUE(IsUtcTime(line.at("time").get<std::string>())) << line;
    }
    EXPECT_EQ(lines[0].at("event"), "level_started");
    EXPECT_EQ(lines[0].at("level"), 1);
    EXPECT_EQ(lines[1].at("event"), "FTUE_1_Finished");
    EXPECT_EQ(lines[1].at("level"), 0);
    // A search from position 0 that must succeed at 0 is a test of the start only, which leaves
    // open what the invalid byte turns into.
    EXPECT_EQ(lines[2].at("event").get<std::string>().rfind("odd \"name\"\nwith\tcontrols ", 0), 0u);
    EXPECT_EQ(lines[2].at("level"), -3);
}

TEST(JsonLinesAnalyticsTest, MomentsAreStampedInUtcWithEveryDigit) {
    // The epoch and the second before it, a leap day in a century year, the end of a year, and
    // both sides of the step to a year of five digits.
    const struct {
        std::time_t when;
        const char* text;
    } cases[] = {
        {0, "1970-01-01T00:00:00Z"},
        {-1, "1969-12-31T23:59:59Z"},
        {951825600, "2000-02-29T12:00:00Z"},
        {1798761599, "2026-12-31T23:59:59Z"},
        {253402300799, "9999-12-31T23:59:59Z"},
        {253402300800, "10000-01-01T00:00:00Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(UtcTime(c.when), c.text) << c.when;
    EXPECT_TRUE(IsUtcTime(UtcNow())) << UtcNow();
}

TEST(JsonLinesAnalyticsTest, AnUnwritableFileIsReportedOnceAndEventsAreStillKept) {
    TempDir dir;
    // A path that goes through a plain file cannot be opened, whatever rights the user has.
    std::string file = dir.Write("plain-file", "x");
    JsonLinesAnalytics analytics(file + "/analytics.jsonl");
    SaidLines said;
    EXPECT_NO_THROW({
        analytics.LevelStarted(2);
        analytics.LevelFailed(2);
    });
    std::string err = said.Text();
    // Two events fail to be written, but only one line may be said about it.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(file + "/analytics.jsonl"), std::string::npos) << err;
    ASSERT_EQ(analytics.events.size(), 2u);
    EXPECT_EQ(analytics.events[1].event, "level_failed");
}

// Groups digits in threes, as many locales do.
class Grouping : public std::numpunct<char> {
protected:
    char do_thousands_sep() const override { return '.'; }
    // The character with the value 3, not the digit: groups of three, so that 1234567 would print
    // as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

TEST(JsonLinesAnalyticsTest, LevelNumbersAndTimesIgnoreTheProcessLocale) {
    TempDir dir;
    std::string path = dir / "analytics.jsonl";
    // The new locale owns the facet and deletes it. Streams take the global locale when they are
    // constructed, so it is set before the sink is made.
    std::locale before = std::locale::global(std::locale(std::locale::classic(), new Grouping));
    {
        JsonLinesAnalytics analytics(path);
        analytics.LevelCompleted(1234567);
    }
    // Put back before the checks, so that neither they nor later tests run under the grouping.
    std::locale::global(before);
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    // The closing brace is part of the search, so the number must end there with all its digits
    // together.
    EXPECT_NE(line.find("\"level\":1234567}"), std::string::npos) << line;
    EXPECT_TRUE(IsUtcTime(nlohmann::json::parse(line).at("time").get<std::string>())) << line;
}

}  // namespace
}  // namespace engine
