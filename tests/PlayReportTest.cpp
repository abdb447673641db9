// The studio's report from stored events: level funnels with medians, return on day 1 and day 7
// counted only for installs old enough to have come back, daily board players per day; and
// `quartet report` over a real store with its picture.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "CommandOutcome.h"
#include "TempDir.h"
#include "app/ReportCommand.h"
#include "server/PlayReport.h"
#include "server/ScoreStore.h"

namespace {

using quartet::server::StoredEvent;

// The time of day is fixed at 10:00 UTC, so events differ by calendar day only. The date is pasted
// in unchecked, which lets a test make a timestamp that cannot be read.
StoredEvent Event(const std::string& install, const std::string& date, const std::string& name, int level,
                  const std::string& details = "{}", long long sequence = 0) {
    return {1, date + "T10:00:00Z", install, "1", sequence, name, level, details};
}

// Install ids here are one letter repeated 32 times, so equal letters mean the same install.
std::string Install(char c) { return std::string(32, c); }

CommandOutcome RunReport(const std::vector<std::string>& args) {
    quartet::CommandLine cli;
    quartet::AddReportCommand(cli);
    return RunCommandLine(cli, args);
}

TEST(PlayReport, CountsFunnelsReturnAndDailyPlayers) {
    const std::vector<StoredEvent> events = {
        Event(Install('a'), "2027-01-01", "LevelStarted", 1),
        Event(Install('a'), "2027-01-01", "LevelFailed", 1, R"({"score": 100, "swipes": 10})"),
        Event(Install('a'), "2027-01-02", "LevelStarted", 1),
        Event(Install('a'), "2027-01-02", "LevelCompleted", 1, R"({"score": 300, "swipes": 30})"),
        Event(Install('a'), "2027-01-08", "DailyStarted", 2),
        Event(Install('b'), "2027-01-01", "LevelStarted", 1),
        Event(Install('b'), "2027-01-01", "LevelFailed", 1, R"({"score": 200, "swipes": 50})"),
        Event(Install('b'), "2027-01-08", "DailyStarted", 2),
        Event(Install('c'), "2027-01-08", "DailyStarted", 2),
        Event(Install('c'), "2027-01-08", "LevelStarted", 3),
        Event(Install('d'), "not a time", "LevelStarted", 3),
    };
    // The list holds 11 events. The one from install d has an unreadable time and is left out
    // everywhere, which leaves 10 events and the 3 installs a, b and c.
    const auto report = quartet::server::MakePlayReport(events);
    EXPECT_EQ(report.events, 10);
    EXPECT_EQ(report.installs, 3);
    const auto& one = report.levels.at(1);
    // Starts are counted per attempt and not per install: a started level 1 twice and b once,
    // which makes 3.
    EXPECT_EQ(one.started, 3);
    EXPECT_EQ(one.failed, 2);
    EXPECT_EQ(one.completed, 1);
    // The medians run over every finished attempt, failed or completed. Scores 100, 300 and 200
    // sort to a middle of 200; swipes 10, 30 and 50 give 30.
    EXPECT_EQ(one.medianScore, 200);
    EXPECT_EQ(one.medianSwipes, 30);
    // This is c's start alone; counting d's undated one would make it 2.
    EXPECT_EQ(report.levels.at(3).started, 1);
    // a and b began on the 1st and c on the 8th, the last day: c cannot have come back yet.
    EXPECT_EQ(report.day1.installs, 2);
    // Only a has an event on the 2nd, the day after its first. Both a and b have one on the 8th,
    // seven days after theirs, so day 7 gives 2 of 2.
    EXPECT_EQ(report.day1.returned, 1);
    EXPECT_EQ(report.day7.installs, 2);
    EXPECT_EQ(report.day7.returned, 2);
    ASSERT_EQ(report.dailyPlayers.size(), 1u);
    // The daily starts all fall on the 8th, so there is one day in the map, with a, b and c as its
    // players.
    EXPECT_EQ(report.dailyPlayers.begin()->second, 3);
}

TEST(PlayReport, TheCommandReadsTheServersStoreAndDrawsTheFunnel) {
    TempDir dir;
    {
        // The inner scope closes this store before the command opens the same database, so the
        // command reads what was really stored.
        auto store = quartet::server::OpenScoreStore(dir / "scores.sqlite3");
        ASSERT_TRUE(store.ok()) << store.error();
        (*store)->AddEvents({Event(Install('a'), "2027-01-01", "LevelStarted", 4, "{}", 1),
                             Event(Install('a'), "2027-01-01", "LevelFailed", 4, R"({"score": 80})", 2)});
    }
    // The folder given as the data folder is the one that holds scores.sqlite3; the command finds
    // the file by that name itself.
    const auto outcome =
        RunReport({"report", "--data-dir", dir.Path().string(), "--plot", dir / "funnel.svg"});
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("2 events from 1 installs"), std::string::npos) << outcome.out;
    std::ifstream svg(dir / "funnel.svg");
    std::stringstream picture;
    picture << svg.rdbuf();
    EXPECT_NE(picture.str().find("<svg"), std::string::npos);

    // A data folder that does not exist is reported as a failure, not as a report with no events
    // in it.
    const auto missing = RunReport({"report", "--data-dir", (dir / "nothing")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("there is no score store"), std::string::npos) << missing.err;
}

}  // namespace
