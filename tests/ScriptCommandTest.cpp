// `quartet script` as a program runs it: options, refused command lines, taps that reload the
// scene, and the analytics file in the data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "CommandOutcome.h"
#include "SaidLines.h"
#include "TempDir.h"
#include "app/CommandLine.h"
#include "app/GameScene.h"
#include "app/ScriptPlayer.h"
#include "platform/HeadlessRunner.h"
#include "platform/Input.h"
#include "platform/PrefStore.h"
#include "platform/Rendering.h"
#include "state/StoredKeys.h"

namespace quartet {
namespace {

CommandOutcome Script(const std::vector<std::string>& args) {
    CommandLine cli;
    AddScriptCommand(cli);
    std::vector<std::string> all{"script"};
    all.insert(all.end(), args.begin(), args.end());
    return RunCommandLine(cli, all);
}

class ScriptCommandTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string data = dir / "data";
    std::string levels = dir / "levels";

    ScriptCommandTest() {
        const std::string level =
            "{\"boardSize\": 4, \"difficultyLevels\": [{\"scoreThreshold\": 0, \"colorCount\": 4, "
            "\"shapeTypes\": [1], \"shapePercents\": [100]}]}";
        dir.Write("levels/Level 1.json", level);
        dir.Write("levels/Level 2.json", level);
    }
    // Tutorial done, so that taps and swipes reach the game screen.
    void SkipTutorial() {
        auto store = engine::OpenPrefStore(data);
        store->SetInt(keys::kFtueDone, 1);
        store->Flush();
    }
    nlohmann::json Run(const std::vector<std::string>& steps) {
        std::vector<std::string> args{"--data-dir", data, "--levels", levels, "--seed", "5"};
        args.insert(args.end(), steps.begin(), steps.end());
        CommandOutcome o = Script(args);
        EXPECT_EQ(o.code, 0) << o.err;
        return nlohmann::json::parse(o.out);
    }
};

TEST_F(ScriptCommandTest, RefusedCommandLinesNameTheProblemAndWriteNothing) {
    struct Case {
        std::vector<std::string> args;
        const char* named;
    } cases[] = {
        {{"--data-dir", data, "--levels", dir / "missing", "L"}, "--levels"},
        {{"--data-dir", data, "--seed", "x", "L"}, "--seed"},
        {{"--data-dir", data, "L", "tap:nothing"}, "tap:nothing"},
        {{"--data-dir", data, "--bogus"}, "--bogus"},
    };
    for (const Case& c : cases) {
        CommandOutcome o = Script(c.args);
        EXPECT_EQ(o.code, 2) << c.named;
        EXPECT_TRUE(o.out.empty()) << c.named;
        EXPECT_NE(o.err.find(c.named), std::string::npos) << o.err;
        EXPECT_FALSE(std::filesystem::exists(data)) << c.named;
    }
}

TEST_F(ScriptCommandTest, ATapOnALevelEntryReportsTheReloadedScene) {
    SkipTutorial();
    nlohmann::json r = Run({"tap:levels", "tap:level=2"});
    EXPECT_EQ(r["ignored"], nlohmann::json::array());
    EXPECT_EQ(r["level"], 2);
    EXPECT_EQ(r["levelEntries"], nlohmann::json::array());  // the selector went with the old scene
    EXPECT_EQ(r["state"], "stable");
    ASSERT_EQ(r["analytics"].size(), 2u);
    EXPECT_EQ(r["analytics"][1]["event"], "level_started");
    EXPECT_EQ(r["analytics"][1]["level"], 2);

    // A swipe right after a reload waits for the new board.
    r = Run({"tap:restart-game", "tap:confirm", "R"});
    EXPECT_EQ(r["ignored"], nlohmann::json::array());
    EXPECT_EQ(r["sounds"]["Swipe"], 1);
}

// What the report claims holds: swipes on a finished game changed nothing and say so, the game
// says it is over, and a level that cannot be played is a failure with no difficulty made up.
TEST_F(ScriptCommandTest, TheReportListsSwipesThatChangedNothingAndAGameThatCannotBePlayed) {
    SkipTutorial();
    dir.Write("levels/Level 1.json",
              "{\"boardSize\": 2, \"difficultyLevels\": [{\"scoreThreshold\": 0, \"colorCount\": 9, "
              "\"shapeTypes\": [1], \"shapePercents\": [100]}]}");
    std::vector<std::string> steps;
    for (int i = 0; i < 5; ++i)
        for (const char* d : {"L", "U", "R", "D"}) steps.push_back(d);
    // Drags after the end are listed as the swipes are.
    for (const char* d : {"drag:-300,0", "drag:0,400"}) steps.push_back(d);
    nlohmann::json r = Run(steps);
    EXPECT_TRUE(r["gameOver"]);
    ASSERT_FALSE(r["ignored"].empty());
    // A 2 x 2 board fills within four swipes; every later swipe is listed, from the first on.
    const int first = r["ignored"][0]["step"];
    EXPECT_LE(first, 4);
    EXPECT_EQ(r["ignored"].size(), steps.size() - static_cast<std::size_t>(first));
    for (const auto& entry : r["ignored"])
        EXPECT_NE(entry["reason"].get<std::string>().find("the game is over"), std::string::npos) << entry;

    r = Run({});
    EXPECT_TRUE(r["gameOver"]) << "a full board restored without a match";

    dir.Write("levels/Level 1.json", "{\"boardSize\": 4}");
    SaidLines reported;
    CommandOutcome o = Script({"--data-dir", data, "--levels", levels, "L"});
    const std::string said = o.err + reported.Text();
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(said.find("Level 1 can't be played"), std::string::npos) << said;
    nlohmann::json unplayable = nlohmann::json::parse(o.out);
    EXPECT_TRUE(unplayable["difficulty"].is_null());
    EXPECT_FALSE(unplayable["gameOver"]);
}

// Play that is not on disk is never reported as a success: the report says "saved": false and
// the command exits 1, saying why.
TEST_F(ScriptCommandTest, PlayThatIsNotSavedEndsInFailureWithTheReason) {
    SkipTutorial();
    auto holder = engine::OpenPrefStore(data);  // as a running game holds it
    CommandOutcome o = Script({"--data-dir", data, "--levels", levels, "--seed", "5", "L"});
    EXPECT_EQ(o.code, 1);
    EXPECT_FALSE(nlohmann::json::parse(o.out)["saved"]);
    EXPECT_NE(o.err.find("quartet script: what was played is not saved: another running Quartet holds " +
                         data + "/prefs.sqlite3\n"),
              std::string::npos)
        << o.err;
}

// A tap reaches only what is on the screen and on top there: a control drawn off screen is not
// tapped, and the step is listed with the reason.
TEST(ScriptReportTest, ATapOnAControlThatCannotBeReachedIsIgnoredWithTheReason) {
    engine::HeadlessOptions options;
    options.seed = 3;
    engine::HeadlessRunner runner(options, RegisterQuartet);
    runner.app().prefs().SetInt(keys::kFtueDone, 1);
    ScriptPlayer player(runner);
    player.Start();
    player.Settle();
    for (engine::Button* b : runner.app().scene().FindAll<engine::Button>())
        if (b->id == "settings") b->GetComponent<engine::RectTransform>()->anchoredPosition.y += 5000;
    player.Run(*ParseScriptStep("tap:settings"), 0);
    player.Run(*ParseScriptStep("tap:levels"), 1);
    nlohmann::json r = player.Report();
    ASSERT_EQ(r["ignored"].size(), 1u) << r["ignored"];
    EXPECT_EQ(r["ignored"][0]["step"], 0);
    EXPECT_TRUE(r["ignored"][0]["reason"].get<std::string>().starts_with(
        "control \"settings\" cannot be reached: it is drawn off screen"))
        << r["ignored"][0];
    EXPECT_FALSE(r["settingsOpen"]);
    EXPECT_FALSE(r["levelEntries"].empty()) << "a control on screen is still tapped";
}

TEST_F(ScriptCommandTest, TheAnalyticsFileHoldsWhatTheReportLists) {
    SkipTutorial();
    nlohmann::json r = Run({"tap:restart-game", "tap:confirm"});
    std::ifstream in(data + "/analytics.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), r["analytics"].size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["event"], r["analytics"][i]["event"]);
        EXPECT_EQ(lines[i]["level"], r["analytics"][i]["level"]);
    }
    EXPECT_EQ(lines.size(), 3u);  // the start, the failure of the game given up, the new start
}

}  // namespace
}  // namespace quartet
