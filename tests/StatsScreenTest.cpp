// The STATS screen as the script sees it: the store's figures, each level's best and stars (the
// parked levels' and the live one's, also while the daily game has the live keys), the last four
// weeks of daily results ending today, and the streak.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "ScriptRun.h"
#include "TempDir.h"
#include "platform/Format.h"
#include "state/StoredKeys.h"

namespace quartet {
namespace {

constexpr long long kDay = 20820;  // 2027-01-02

class StatsScreenTest : public ::testing::Test {
protected:
    void Store(const std::map<std::string, int>& ints) { PrepareStore(dir_ / "data", ints); }

    nlohmann::json Script(std::vector<std::string> args) {
        args.insert(args.begin(),
                    {"script", "--data-dir", dir_ / "data", "--seed", "5", "--date", "2027-01-02"});
        return ReportOf(args);
    }

    static std::string Result(long long day) { return keys::DailyResultKey(day); }

    TempDir dir_;
};

TEST_F(StatsScreenTest, ShowsTheStoredFiguresLevelsAndDays) {
    Store({{keys::kGamesPlayed, 4},
           {keys::kScoreTotal, 4410},
           {keys::kStatsLongestChain, 3},
           {keys::kBestScore, 3120},
           {keys::kStars, 3},
           {"level 2/bestScore", 2950},
           {"level 2/stars", 2},
           {Result(kDay), 1500},
           {Result(kDay - 1), 900},
           {Result(kDay - 27), 700},
           {Result(kDay - 28), 800},   // a day before the four weeks
           {Result(kDay + 1), 600}});  // a day after --date's
    const nlohmann::json shown = Script({"tap:stats"});
    const nlohmann::json& stats = shown["statsScreen"];
    ASSERT_TRUE(stats.is_object()) << shown.dump();
    EXPECT_EQ(stats["games"], "4");
    EXPECT_EQ(stats["averageScore"], "1102");
    EXPECT_EQ(stats["longestChain"], "\u00d73");
    ASSERT_EQ(stats["levels"].size(), 12u);
    EXPECT_EQ(stats["levels"][0], (nlohmann::json{{"level", 1}, {"best", "3120"}, {"stars", 3}}));
    EXPECT_EQ(stats["levels"][1], (nlohmann::json{{"level", 2}, {"best", "2950"}, {"stars", 2}}));
    EXPECT_EQ(stats["levels"][2], (nlohmann::json{{"level", 3}, {"best", "0"}, {"stars", 0}}));
    EXPECT_EQ(stats["moreLevels"], "");
    nlohmann::json days = nlohmann::json::array();
    for (int i = 0; i < 28; ++i) days.push_back(nullptr);
    days[0] = 700;
    days[26] = 900;
    days[27] = 1500;
    EXPECT_EQ(stats["days"], days);
    EXPECT_EQ(stats["streak"], "STREAK 2  \u00b7  LONGEST 2");

    const nlohmann::json closed = Script({"tap:stats", "tap:close"});
    EXPECT_TRUE(closed["statsScreen"].is_null());
}

// Before any game: no average or chain to show rather than zeros that read as scores.
TEST_F(StatsScreenTest, NoGamesYetShowsDashes) {
    Store({});
    const nlohmann::json stats = Script({"tap:stats"})["statsScreen"];
    EXPECT_EQ(stats["games"], "0");
    EXPECT_EQ(stats["averageScore"], "\u2014");
    EXPECT_EQ(stats["longestChain"], "\u2014");
    EXPECT_EQ(stats["streak"], "STREAK 0  \u00b7  LONGEST 0");
}

// While the daily game is on the screen, the live best and stars are its own: the level it put
// aside still shows its own.
TEST_F(StatsScreenTest, DuringTheDailyGameTheLevelsShowTheirOwnBest) {
    Store({{keys::kBestScore, 3120}, {keys::kStars, 2}});
    const nlohmann::json shown = Script({"tap:daily", "L", "U", "tap:stats"});
    ASSERT_TRUE(shown["daily"].is_object()) << shown.dump();
    ASSERT_TRUE(shown["statsScreen"].is_object()) << shown.dump();
    EXPECT_EQ(shown["statsScreen"]["levels"][0],
              (nlohmann::json{{"level", 1}, {"best", "3120"}, {"stars", 2}}));
}

// A pack of more levels than the screen has cells says how many more; a level without a goal has
// no stars to show.
TEST_F(StatsScreenTest, ManyLevelsAreCountedAndEndlessOnesHaveNoStars) {
    for (int k = 1; k <= 14; ++k)
        dir_.Write("pack/Level " + engine::FormatInt(k) + ".json",
                   R"({"boardSize": 4, "difficultyLevels": [{"scoreThreshold": 0, )"
                   R"("colorCount": 3, "shapeTypes": [1], "shapePercents": [100]}]})");
    Store({});
    const nlohmann::json stats = Script({"--levels", dir_ / "pack", "tap:stats"})["statsScreen"];
    ASSERT_EQ(stats["levels"].size(), 12u);
    EXPECT_TRUE(stats["levels"][0]["stars"].is_null());
    EXPECT_EQ(stats["moreLevels"], "AND 2 MORE IN THE LEVEL SELECTOR");
}

}  // namespace
}  // namespace quartet
