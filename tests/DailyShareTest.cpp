// SHARE on the daily board: the text of a game (its day, figures, final board as squares and code,
// in the "C" form whatever the player's locale), and the SHARE control only on a daily game's
// result, handing the text of the very game on the screen to the share sheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <locale>
#include <nlohmann/json.hpp>

#include "ReplayGames.h"
#include "ScriptRun.h"
#include "TempDir.h"
#include "game/DailyShareText.h"
#include "platform/Random.h"

namespace quartet {
namespace {

// The shipped palette (assets/GameConfig.json): gray, blue, yellow, crimson, pink, mint, green,
// orange, teal, lavender.
const std::vector<engine::Color> kColors{{0.5f, 0.5f, 0.55f, 1},      {0.231f, 0.277f, 0.911f, 1},
                                         {1.0f, 0.857f, 0.257f, 1},   {0.876f, 0.055f, 0.347f, 1},
                                         {0.991f, 0.585f, 0.913f, 1}, {0.855f, 0.999f, 0.927f, 1},
                                         {0.176f, 0.89f, 0.458f, 1},  {0.987f, 0.526f, 0.216f, 1},
                                         {0.075f, 0.57f, 0.617f, 1},  {0.711f, 0.471f, 0.993f, 1}};

rules::Group GroupOf(std::initializer_list<std::pair<int, int>> pieces) {  // (size, color)
    rules::Group group;
    for (auto [size, color] : pieces) group.pieces.push_back({size, 0, color, false, 0});
    return group;
}

// Thousands grouped with a dot, as some players' locales write them.
struct Grouping : std::numpunct<char> {
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(DailyShareText, TheLinesOfAGame) {
    rules::BoardModel small;
    small.size = 2;
    small.cells.resize(4);
    small.cells[0] = GroupOf({{2, 1}});          // bottom row: a full blue, then an empty cell
    small.cells[2] = GroupOf({{0, 3}, {1, 7}});  // a crimson mini and an orange stick: orange covers more
    small.cells[3] = GroupOf({{1, 2}, {1, 7}});  // two sticks: the first color wins the tie
    rules::BoardModel wide;
    wide.size = 3;
    wide.cells.assign(9, std::nullopt);
    wide.cells[8] = GroupOf({{2, 7}});  // top right, orange
    wide.cells[0] = GroupOf({});        // a group without pieces shows as empty

    struct Case {
        DailyShare share;
        std::string text;
    } cases[] = {
        {{20820, false, 12345, 1, 0, small, "AQEBCODE"},
         "Quartet daily #20820 (2027-01-02)\n"
         "Score 12345 in 1 swipe, no blast\n"
         "\U0001F7E7\U0001F7E8\n"
         "\U0001F7E6\u2b1b\n"
         "Replay: AQEBCODE\n"},
        {{20821, true, 880, 247, 4, wide, "xyz-_"},
         "Quartet daily #20821 (2027-01-03), practice\n"
         "Score 880 in 247 swipes, longest chain \u00d74\n"
         "\u2b1b\u2b1b\U0001F7E7\n"
         "\u2b1b\u2b1b\u2b1b\n"
         "\u2b1b\u2b1b\u2b1b\n"
         "Replay: xyz-_\n"},
    };
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new Grouping));
    for (const Case& c : cases) EXPECT_EQ(DailyShareText(c.share, kColors), c.text) << c.share.code;
    std::locale::global(before);
}

TEST(DailyShareText, EachShippedColorGetsTheSquareItLooksLike) {
    const std::pair<int, const char*> cases[] = {
        {1, "\U0001F7E6"}, {2, "\U0001F7E8"}, {3, "\U0001F7E5"}, {5, "\u2b1c"},
        {6, "\U0001F7E9"}, {7, "\U0001F7E7"}, {9, "\U0001F7EA"},
    };
    for (auto [color, square] : cases) EXPECT_EQ(ShareSquareOf(kColors[color]), square) << color;
}

class DailyShareFlow : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareStore(dir_ / "data");
        // A pack whose daily level is a 3x3 board where a game lasts some dozens of swipes.
        dir_.Write("short/Level 1.json", kShortLevel);
        dir_.Write("short/Level 2.json", kShortLevel);
    }

    // Plays `first` then random swipes until long after the game is over, then `after`.
    nlohmann::json PlayOut(std::vector<std::string> steps, const std::vector<std::string>& after,
                           std::uint64_t swipesSeed) {
        engine::Random bot(swipesSeed);
        for (int i = 0; i < 300; ++i) steps.push_back(std::string(1, "LURD"[bot.Range(0, 4)]));
        steps.insert(steps.end(), after.begin(), after.end());
        std::vector<std::string> args{"script", "--data-dir", dir_ / "data", "--levels",  dir_ / "short",
                                      "--seed", "5",          "--date",      "2027-01-02"};
        args.insert(args.end(), steps.begin(), steps.end());
        return ReportOf(args);
    }

    static CommandOutcome Run(const std::vector<std::string>& args) { return RunGameCommand(args); }

    TempDir dir_;
};

TEST_F(DailyShareFlow, OnlyADailyGamesResultOffersShare) {
    const nlohmann::json level = PlayOut({}, {"tap:share"}, 1);
    ASSERT_EQ(level["gameOver"], true);
    ASSERT_TRUE(level["daily"].is_null());
    EXPECT_TRUE(level["popup"]["share"].is_null()) << level["popup"].dump();
    EXPECT_EQ(level["popup"]["reason"], "NO MOVES LEFT");
    EXPECT_TRUE(level["shared"].is_null());

    const nlohmann::json daily = PlayOut({"tap:daily"}, {"tap:share"}, 2);
    ASSERT_EQ(daily["gameOver"], true);
    EXPECT_EQ(daily["popup"]["reason"], "DAILY  \u00b7  2027-01-02  \u00b7  NO MOVES LEFT");
    EXPECT_EQ(daily["popup"]["share"], "COPIED");
    // The text is the game on the screen's: its score, and a code that replays to it.
    const std::string text = daily["shared"].get<std::string>();
    EXPECT_EQ(text.rfind("Quartet daily #20820 (2027-01-02)\nScore " +
                             std::to_string(daily["score"].get<int>()) + " in ",
                         0),
              0u)
        << text;
    const std::string code = daily["replayCode"].get<std::string>();
    EXPECT_NE(text.find("Replay: " + code + "\n"), std::string::npos) << text;
    CommandOutcome replayed = Run({"replay", "--levels", dir_ / "short", code});
    ASSERT_EQ(replayed.code, 0) << replayed.err;
    EXPECT_EQ(nlohmann::json::parse(replayed.out)["score"], daily["score"]);

    // The same day's next game is practice, and says so.
    const nlohmann::json practice = PlayOut({"restart"}, {"tap:share"}, 3);
    ASSERT_EQ(practice["gameOver"], true);
    EXPECT_EQ(practice["popup"]["reason"], "PRACTICE  \u00b7  2027-01-02  \u00b7  NO MOVES LEFT");
    EXPECT_NE(practice["shared"].get<std::string>().find("(2027-01-02), practice\n"), std::string::npos);
}

// The daily board is scored, not completed: a game far past its level's goal ends with the game's
// result and SHARE, never LEVEL COMPLETE (whose NEXT LEVEL would leave the daily board).
TEST_F(DailyShareFlow, TheDailyBoardHasNoGoal) {
    std::vector<std::string> args{"script", "--data-dir", dir_ / "data", "--seed",
                                  "5",      "--date",     "2027-01-02",  "tap:daily"};
    engine::Random bot(4);
    for (int i = 0; i < 900; ++i) args.push_back(std::string(1, "LURD"[bot.Range(0, 4)]));
    CommandOutcome outcome = Run(args);
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    const nlohmann::json played = nlohmann::json::parse(outcome.out);
    ASSERT_EQ(played["gameOver"], true);
    const int level = played["level"].get<int>();
    std::ifstream file(std::string(QUARTET_SOURCE_ASSETS) + "/Levels/Level " + std::to_string(level) +
                       ".json");
    const int goal = nlohmann::json::parse(file)["goal"]["score"].get<int>();
    ASSERT_GT(played["score"].get<int>(), goal) << "the game goes past level " << level << "'s goal";
    EXPECT_EQ(played["popup"]["variant"], "failure");
    EXPECT_EQ(played["popup"]["share"], "SHARE");
    EXPECT_EQ(played["record"]["goalReached"], false);
}

}  // namespace
}  // namespace quartet
