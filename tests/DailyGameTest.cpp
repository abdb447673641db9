// The daily board in the game: the same board for a day whatever the run's seed, another board
// the next day, a game of its own beside the levels', the day kept across midnight, the first
// finished game as the day's result, and the streak.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "ReplayGames.h"
#include "ScriptRun.h"
#include "TempDir.h"
#include "game/DailyGame.h"
#include "game/rules/DailyBoard.h"
#include "game/rules/ReplayCode.h"
#include "platform/Random.h"
#include "state/StoredKeys.h"

namespace quartet {
namespace {

constexpr long long kDay = 20820;  // 2027-01-02

class DailyGameTest : public ::testing::Test {
protected:
    void SetUp() override { PrepareStore(dir_ / "data"); }

    // `quartet script` on this test's store; `extra` before the steps (--date, --levels, ...).
    nlohmann::json Script(const std::vector<std::string>& extra, const std::vector<std::string>& steps,
                          const char* seed = "5") {
        std::vector<std::string> args{"script", "--data-dir", dir_ / "data", "--seed", seed};
        args.insert(args.end(), extra.begin(), extra.end());
        args.insert(args.end(), steps.begin(), steps.end());
        return ReportOf(args);
    }

    static CommandOutcome Run(const std::vector<std::string>& args) { return RunGameCommand(args); }

    // A folder whose daily level is a 3x3 board where a game lasts some dozens of swipes.
    std::string ShortLevels() {
        dir_.Write("short/Level 1.json", R"({"boardSize": 4, "difficultyLevels": [{"scoreThreshold": 0, )"
                                         R"("colorCount": 3, "shapeTypes": [1], "shapePercents": [100]}]})");
        dir_.Write("short/Level 2.json", kShortLevel);
        return dir_ / "short";
    }

    TempDir dir_;
};

std::vector<std::string> RandomSwipes(int n, std::uint64_t seed) {
    engine::Random bot(seed);
    std::vector<std::string> swipes;
    for (int i = 0; i < n; ++i) swipes.push_back(std::string(1, "LURD"[bot.Range(0, 4)]));
    return swipes;
}

// The board of 2027-01-02 and the score of a fixed swipe list, pinned: a change to the rules, the
// day's seed or its level shows here first (and must raise the rules version).
TEST_F(DailyGameTest, TheBoardOfAFixedDateIsPinnedAndTheSameForEveryRun) {
    const std::vector<std::string> swipes{"L", "U", "R", "D", "L", "L", "U", "U", "R", "D"};
    std::vector<std::string> steps{"tap:daily"};
    steps.insert(steps.end(), swipes.begin(), swipes.end());
    const nlohmann::json played = Script({"--date", "2027-01-02"}, steps);
    ASSERT_TRUE(played["daily"].is_object()) << played.dump();
    EXPECT_EQ(played["daily"]["day"], kDay);
    EXPECT_EQ(played["daily"]["date"], "2027-01-02");
    EXPECT_EQ(played["daily"]["level"], rules::DailyLevel(kDay, 12));
    EXPECT_EQ(played["level"], played["daily"]["level"]);
    EXPECT_EQ(played["score"], 100);
    EXPECT_EQ(played["board"][0], "0,0,2,False-0,1,2,False-0,2,2,False-0,3,2,False");

    // Another player, another run's seed, another store: the same day is the same game.
    TempDir other;
    PrepareStore(other / "data");
    CommandOutcome again = Run([&] {
        std::vector<std::string> args{"script", "--data-dir", other / "data", "--seed",
                                      "987654", "--date",     "2027-01-02"};
        args.insert(args.end(), steps.begin(), steps.end());
        return args;
    }());
    ASSERT_EQ(again.code, 0) << again.err;
    const nlohmann::json elsewhere = nlohmann::json::parse(again.out);
    EXPECT_EQ(elsewhere["board"], played["board"]);
    EXPECT_EQ(elsewhere["score"], played["score"]);

    // Its code names the day and replays to the same board.
    engine::Result<rules::Replay> replay = rules::DecodeReplay(played["replayCode"].get<std::string>());
    ASSERT_TRUE(replay) << replay.error();
    EXPECT_EQ(replay->day, kDay);
    EXPECT_EQ(replay->seed, rules::DailySeed(kDay));
    CommandOutcome replayed = Run({"replay", played["replayCode"]});
    ASSERT_EQ(replayed.code, 0) << replayed.err;
    const nlohmann::json report = nlohmann::json::parse(replayed.out);
    EXPECT_EQ(report["day"], kDay);
    EXPECT_EQ(report["board"], played["board"]);
    EXPECT_EQ(report["score"], played["score"]);

    // The next day is another board.
    TempDir third;
    PrepareStore(third / "data");
    CommandOutcome nextDay = Run([&] {
        std::vector<std::string> args{"script", "--data-dir", third / "data", "--seed",
                                      "5",      "--date",     "2027-01-03"};
        args.insert(args.end(), steps.begin(), steps.end());
        return args;
    }());
    ASSERT_EQ(nextDay.code, 0) << nextDay.err;
    EXPECT_NE(nlohmann::json::parse(nextDay.out)["board"], played["board"]);
}

TEST_F(DailyGameTest, TheGameInProgressWaitsUntouched) {
    const nlohmann::json level = Script({}, {"L", "U", "R", "R", "D"});
    ASSERT_TRUE(level["daily"].is_null());
    const nlohmann::json daily = Script({"--date", "2027-01-02"}, {"tap:daily", "U", "L", "D"});
    EXPECT_EQ(daily["daily"]["day"], kDay);
    EXPECT_NE(daily["board"], level["board"]);
    const nlohmann::json back = Script({"--date", "2027-01-02"}, {"tap:levels", "tap:level=1"});
    EXPECT_TRUE(back["daily"].is_null()) << back.dump();
    EXPECT_EQ(back["board"], level["board"]);
    EXPECT_EQ(back["score"], level["score"]);
    EXPECT_EQ(back["replayCode"], level["replayCode"]);
    // And the daily game waits too: DAILY again the same day brings it back as it was.
    const nlohmann::json dailyAgain = Script({"--date", "2027-01-02"}, {"tap:daily"});
    EXPECT_EQ(dailyAgain["board"], daily["board"]);
    EXPECT_EQ(dailyAgain["replayCode"], daily["replayCode"]);
}

// The day turns while the daily game is played: the game on the screen stays the day it began on,
// until the player asks for the new day's board.
TEST_F(DailyGameTest, MidnightDoesNotSwitchTheGameUnderThePlayer) {
    const std::string levels = ShortLevels();
    const nlohmann::json before =
        Script({"--levels", levels, "--date", "2027-01-02"}, {"tap:daily", "R", "U"});
    ASSERT_EQ(before["daily"]["day"], kDay);
    const nlohmann::json after = Script({"--levels", levels, "--date", "2027-01-03"}, {"L"});
    EXPECT_EQ(after["daily"]["day"], kDay);
    engine::Result<rules::Replay> replay = rules::DecodeReplay(after["replayCode"].get<std::string>());
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->swipes.size(), 3u);
    const nlohmann::json newDay = Script({"--levels", levels, "--date", "2027-01-03"}, {"tap:daily"});
    EXPECT_EQ(newDay["daily"]["day"], kDay + 1);
}

TEST_F(DailyGameTest, TheFirstFinishedGameIsTheDaysResultAndLaterOnesArePractice) {
    const std::string levels = ShortLevels();
    const std::vector<std::string> date{"--levels", levels, "--date", "2027-01-02"};
    std::vector<std::string> steps{"tap:daily"};
    for (const std::string& s : RandomSwipes(300, 1)) steps.push_back(s);
    const nlohmann::json first = Script(date, steps);
    ASSERT_EQ(first["gameOver"], true) << "the short level's game ends";
    EXPECT_EQ(first["daily"]["result"], first["score"]);
    EXPECT_EQ(first["daily"]["practice"], true);
    EXPECT_EQ(first["stats"]["games"], 1);
    EXPECT_EQ(first["stats"]["streak"], 1);

    steps = {"restart"};
    for (const std::string& s : RandomSwipes(300, 2)) steps.push_back(s);
    const nlohmann::json second = Script(date, steps);
    ASSERT_EQ(second["gameOver"], true);
    EXPECT_EQ(second["daily"]["result"], first["score"]) << "practice changes nothing";
    EXPECT_EQ(second["stats"]["games"], 2);
    EXPECT_EQ(second["stats"]["averageScore"], (first["score"].get<int>() + second["score"].get<int>()) / 2);

    // A quit and a new run on the ended board counts nothing again.
    const nlohmann::json reopened = Script(date, {});
    EXPECT_EQ(reopened["stats"]["games"], 2);
    // The day after next, the day between missed: the streak is broken.
    const nlohmann::json later = Script({"--levels", levels, "--date", "2027-01-04"}, {});
    EXPECT_EQ(later["stats"]["streak"], 0);
    EXPECT_EQ(later["stats"]["longestStreak"], 1);
}

TEST(DailyStreak, DaysInARowUpToTodayOrYesterday) {
    struct Case {
        std::vector<long long> days;
        long long today;
        int current, longest;
    } cases[] = {
        {{}, 10, 0, 0},
        {{8, 9, 10}, 10, 3, 3},
        {{8, 9}, 10, 2, 2},  // today not played yet: the run still stands
        {{7, 8}, 10, 0, 2},  // yesterday missed: it is broken
        {{3, 4, 5, 6, 9, 10}, 10, 2, 4},
        {{9, 10, 11}, 10, 2, 2},  // a later day (another --date) is not counted today
    };
    for (const Case& c : cases) {
        const Streak streak = StreakOf(c.days, c.today);
        EXPECT_EQ(streak.current, c.current) << c.today;
        EXPECT_EQ(streak.longest, c.longest) << c.today;
    }
}

}  // namespace
}  // namespace quartet
