// quartet sim: figures that do not depend on the number of threads, games that replay with
// `quartet script`, and bad input that is named in one line with nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "CommandOutcome.h"
#include "TempDir.h"
#include "app/ScriptPlayer.h"
#include "app/SimCommand.h"
#include "app/SimGames.h"
#include "game/RulesOfLevel.h"
#include "platform/HeadlessRunner.h"
#include "platform/Resources.h"
#include "state/StoredKeys.h"

namespace quartet {
namespace {

CommandOutcome Sim(const std::vector<std::string>& args) {
    CommandLine cli;
    AddSimCommand(cli);
    AddScriptCommand(cli);
    std::vector<std::string> all{"sim"};
    all.insert(all.end(), args.begin(), args.end());
    return RunCommandLine(cli, all);
}

std::vector<nlohmann::json> ReadJsonLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(SimCommand, TheFiguresDoNotDependOnTheNumberOfThreads) {
    TempDir dir;
    // A small board on which every bot loses soon.
    dir.Write("levels/Level 1.json", R"({"boardSize": 3, "difficultyLevels": [{"scoreThreshold": 0, )"
                                     R"("colorCount": 9, "shapeTypes": [4], "shapePercents": [100]}]})");
    auto run = [&](const char* jobs, const std::string& json) {
        return Sim({"--levels", dir / "levels", "--games", "40", "--bot", "random,greedy", "--seed", "5",
                    "--jobs", jobs, "--json", json});
    };
    CommandOutcome one = run("1", dir / "one.jsonl");
    CommandOutcome many = run("7", dir / "many.jsonl");
    ASSERT_EQ(one.code, 0) << one.err;
    ASSERT_EQ(many.code, 0) << many.err;
    EXPECT_EQ(one.out, many.out);
    EXPECT_EQ(ReadJsonLines(dir / "one.jsonl"), ReadJsonLines(dir / "many.jsonl"));
    EXPECT_NE(one.out.find("greedy"), std::string::npos);
}

// A game's line holds its seed and moves; `quartet script` with them ends with the same score.
TEST(SimCommand, AGameReplaysWithScript) {
    TempDir dir;
    // Level 2 without its goal: a replay that reached it would have to answer LEVEL COMPLETE.
    std::ifstream shipped(std::string(QUARTET_SOURCE_ASSETS) + "/Levels/Level 2.json");
    nlohmann::json level = nlohmann::json::parse(shipped);
    level.erase("goal");
    std::filesystem::create_directories(dir / "levels");
    dir.Write("levels/Level 1.json", level.dump());
    ASSERT_EQ(Sim({"--levels", dir / "levels", "--level", "1", "--games", "3", "--seed", "40", "--json",
                   dir / "games.jsonl"})
                  .code,
              0);
    std::vector<nlohmann::json> lines = ReadJsonLines(dir / "games.jsonl");
    ASSERT_EQ(lines.size(), 4u);  // one summary, three games
    EXPECT_EQ(lines[0]["type"], "summary");
    const nlohmann::json& game = lines[3];
    EXPECT_EQ(game["seed"], 42);
    const std::string moves = game["moves"];

    CommandLine cli;
    AddScriptCommand(cli);
    // Starting on that level straight away, with the tutorial done.
    std::vector<std::string> args{"script",       "--data-dir", dir / "data", "--levels",
                                  dir / "levels", "--seed",     "42"};
    std::filesystem::create_directories(dir / "data");
    {
        engine::HeadlessOptions options;
        options.dataDir = dir / "data";
        engine::HeadlessRunner runner(options, [](engine::App&) {});
        runner.app().prefs().SetInt(keys::kFtueDone, 1);
        runner.app().prefs().SetInt(keys::kSelectedLevelIndex, 1);
        runner.Quit();
    }
    for (char c : moves) args.push_back(std::string(1, c));
    CommandOutcome replay = RunCommandLine(cli, args);
    ASSERT_EQ(replay.code, 0) << replay.err;
    nlohmann::json report = nlohmann::json::parse(replay.out);
    EXPECT_EQ(report["score"], game["score"]);
    EXPECT_EQ(report["level"], 1);
}

TEST(SimCommand, BadInputIsOneLineWithExitTwoAndNothingWritten) {
    TempDir dir;
    dir.Write("empty/readme.md", "no levels here");
    dir.Write("broken/Level 1.json", "{\"boardSize\": 4}");
    const std::string plot = dir / "out.svg";
    struct Case {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--levels", dir / "missing"}, "does not exist"},
        {{"--levels", dir / "empty"}, "no level files"},
        {{"--levels", dir / "broken"}, "Level 1.json"},
        {{"--level", "13"}, "--level 13 is out of range"},
        {{"--level", "0"}, "--level 0 is out of range"},
        {{"--games", "0"}, "--games 0 must be at least 1"},
        {{"--jobs", "0"}, "--jobs 0 must be at least 1"},
        {{"--bot", "clever"}, "--bot 'clever'"},
        {{"--plot", dir / "no/such/folder/plot.svg"}, "cannot write --plot"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        if (c.says.find("--plot") == std::string::npos) args.insert(args.end(), {"--plot", plot});
        CommandOutcome outcome = Sim(args);
        EXPECT_EQ(outcome.code, 2) << c.says;
        EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
        EXPECT_FALSE(std::filesystem::exists(plot)) << c.says;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2)
        << "only the level folders";
}

// A stop request ends the run early; the games finished are summed up and the others left out.
TEST(SimCommand, AStoppedRunKeepsOnlyFinishedGames) {
    std::atomic<bool> stop{false};
    SimPlan plan;
    plan.levels.push_back({1, "",
                           *rules::RulesOfLevel(nlohmann::json::parse(
                               R"({"boardSize": 3, "difficultyLevels": [{"scoreThreshold": 0, )"
                               R"("colorCount": 4, "shapeTypes": [1], "shapePercents": [100]}]})"))});
    plan.bots = {BotKind::Random};
    plan.games = 2000;
    plan.jobs = 2;
    std::vector<SimGame> games = PlaySimPlan(plan, stop, [&](int done) {
        if (done >= 10) stop = true;
    });
    int done = 0;
    for (const SimGame& g : games) {
        done += g.done;
        if (g.done) {
            EXPECT_TRUE(g.ended);
        }
    }
    EXPECT_GE(done, 10);
    EXPECT_LT(done, 2000);
}

}  // namespace
}  // namespace quartet
