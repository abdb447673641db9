// quartet sim: figures that do not depend on the number of threads, games that replay with
// `quartet script`, bad input named in one line with nothing written, the outputs written where
// they are named (links, pipes, standard output), signals that stop a run cleanly, and threads
// that cannot be made.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "AddressSpaceLimit.h"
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

// Runs the command line in process and returns its exit code and both outputs. "sim" is put in
// front, so callers pass just the options.
CommandOutcome Sim(const std::vector<std::string>& args) {
    CommandLine cli;
    AddSimCommand(cli);
    AddScriptCommand(cli);
    std::vector<std::string> all{"sim"};
    all.insert(all.end(), args.begin(), args.end());
    return RunCommandLine(cli, all);
}

// Keeps the order of the file. A file that can't be opened gives an empty list, and a line that is
// not JSON throws.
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
    // The two runs differ only in the job count and the output path. Two bots with 40 games each
    // make 80 games, which 7 threads can't share evenly, so games finish in a different order than
    // with one.
    auto run = [&](const char* jobs, const std::string& json) {
        return Sim({"--levels", dir / "levels", "--games", "40", "--bot", "random,greedy", "--seed", "5",
                    "--jobs", jobs, "--json", json});
    };
    CommandOutcome one = run("1", dir / "one.jsonl");
    CommandOutcome many = run("7", dir / "many.jsonl");
    ASSERT_EQ(one.code, 0) << one.err;
    ASSERT_EQ(many.code, 0) << many.err;
    // The printed table must match to the letter, and the JSON lines must match in content and in
    // order.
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
    std::filesystem::create_directory(dir / "adir");
    const std::string plot = dir / "out.svg";
    struct Case {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--levels", dir / "missing"}, "does not exist"},
        {{"--levels", dir / "empty"}, "no level files"},
        {{"--levels", dir / "broken"}, "Level 1.json"},
        {{"--level", "13"}, "--level 13 is not a level of "},
        {{"--level", "0"}, "--level 0 is not a level of "},
        {{"--games", "0"}, "--games 0 must be at least 1"},
        {{"--games", "99999999999999999999"},
         "--games 99999999999999999999 is more games than can be counted"},
        {{"--games", "9223372036854775807", "--all"}, "makes more games than can be counted"},
        {{"--games", "12x"}, "--games '12x' is not a whole number"},
        {{"--jobs", "0"}, "--jobs 0 must be at least 1"},
        {{"--bot", "clever"}, "--bot 'clever'"},
        {{"--plot", dir / "no/such/folder/plot.svg"},
         "cannot write --plot " + dir / "no/such/folder/plot.svg" + ": its folder " + dir / "no/such/folder" +
             " cannot be used: No such file or directory"},
        {{"--plot", dir / "adir"}, "cannot write --plot " + dir / "adir" + ": it is a folder"},
        {{"--json", plot, "--plot", plot}, "name the same file"},
        {{"--json", "-", "--plot", "-"}, "name the same file"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        if (std::find(args.begin(), args.end(), "--plot") == args.end())
            args.insert(args.end(), {"--plot", plot});
        CommandOutcome outcome = Sim(args);
        EXPECT_EQ(outcome.code, 2) << c.says;
        EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.err.find("Success"), std::string::npos) << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
        EXPECT_FALSE(std::filesystem::exists(plot)) << c.says;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 3)
        << "only the level folders and adir";
}

// The levels are the "Level k" files, as the game and validate read them: a gap hides nothing and
// other files in the folder are no levels.
TEST(SimCommand, PlaysTheLevelFilesTheGamePlays) {
    TempDir dir;
    const std::string level = R"({"boardSize": 3, "difficultyLevels": [{"scoreThreshold": 0, )"
                              R"("colorCount": 9, "shapeTypes": [4], "shapePercents": [100]}]})";
    dir.Write("levels/Level 1.json", level);
    dir.Write("levels/Level 3.json", level);
    dir.Write("levels/notes.json", "not a level");
    dir.Write("levels/Level 02.json", "not a level either");
    CommandOutcome all =
        Sim({"--levels", dir / "levels", "--all", "--games", "3", "--json", dir / "all.jsonl"});
    ASSERT_EQ(all.code, 0) << all.err;
    std::vector<int> summarised;
    for (const nlohmann::json& line : ReadJsonLines(dir / "all.jsonl"))
        if (line["type"] == "summary") summarised.push_back(line["level"]);
    EXPECT_EQ(summarised, (std::vector<int>{1, 3}));
    CommandOutcome two = Sim({"--levels", dir / "levels", "--level", "2"});
    EXPECT_EQ(two.code, 2);
    EXPECT_NE(two.err.find("--level 2 is not a level of " + dir / "levels" + ", which holds levels 1 and 3"),
              std::string::npos)
        << two.err;
}

// A link keeps pointing at its file, which is replaced; a pipe is written as it stands; "-" is
// standard output, with the table on standard error so the output stays whole.
TEST(SimCommand, OutputsAreWrittenWhereTheyAreNamed) {
    TempDir dir;
    const std::string target = dir.Write("real/figures.jsonl", "old");
    std::filesystem::permissions(target, std::filesystem::perms(0640));
    std::filesystem::create_directory_symlink(dir / "real", dir / "linked");
    std::filesystem::create_symlink(dir / "real/figures.jsonl", dir / "figures.jsonl");
    std::filesystem::create_symlink(dir / "real/new.svg", dir / "dangling.svg");
    CommandOutcome linked =
        Sim({"--games", "2", "--json", dir / "figures.jsonl", "--plot", dir / "dangling.svg"});
    ASSERT_EQ(linked.code, 0) << linked.err;
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "figures.jsonl"));
    EXPECT_EQ(ReadJsonLines(target).size(), 3u);
    EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0640));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "dangling.svg"));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "real/new.svg"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "real"), {}), 2)
        << "no temporary file left";

    const std::string fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string piped;
    std::thread reader([&] {
        std::ifstream in(fifo, std::ios::binary);
        piped.assign(std::istreambuf_iterator<char>(in), {});
    });
    CommandOutcome toPipe = Sim({"--games", "2", "--json", fifo});
    reader.join();
    ASSERT_EQ(toPipe.code, 0) << toPipe.err;
    EXPECT_EQ(std::count(piped.begin(), piped.end(), '\n'), 3) << piped;
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));

    CommandOutcome standard = Sim({"--games", "2", "--json", "-"});
    ASSERT_EQ(standard.code, 0) << standard.err;
    EXPECT_EQ(nlohmann::json::parse(standard.out.substr(0, standard.out.find('\n')))["type"], "summary");
    EXPECT_NE(standard.err.find("score p10"), std::string::npos) << "the table is on standard error";
}

// SIGTERM and SIGHUP stop a run as Ctrl+C does: the finished games are summed up and written,
// the exit code names the signal and no temporary file is left.
TEST(SimCommand, TerminationSignalsStopTheRunCleanly) {
    for (int signal : {SIGTERM, SIGHUP}) {
        TempDir dir;
        CommandOutcome outcome;
        std::thread run([&] {
            outcome = Sim({"--games", "100000000", "--jobs", "2", "--json", dir / "games.jsonl"});
        });
        // The temporary output exists once the signals are taken over and the games begin.
        auto running = [&] {
            for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
                if (entry.path().filename().string().find(".part-") != std::string::npos) return true;
            return false;
        };
        while (!running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::kill(::getpid(), signal);
        run.join();
        EXPECT_EQ(outcome.code, 128 + signal) << outcome.err;
        EXPECT_NE(outcome.out.find("interrupted: "), std::string::npos) << outcome.out;
        std::vector<nlohmann::json> lines = ReadJsonLines(dir / "games.jsonl");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front()["type"], "summary");
        EXPECT_EQ(lines.size(), 1u + lines.front()["games"].get<std::size_t>());
        EXPECT_FALSE(running()) << "a temporary file was left";
    }
}

#if !defined(__SANITIZE_ADDRESS__)
// Runs 200 games on 64 threads with room for only a few more thread stacks (8 MiB each); exits 0
// when the run went well, with what it said on standard error.
[[noreturn]] void PlayWithRoomForFewThreads(const std::string& levels) {
    if (!LimitAddressSpaceTo(48 * 1024)) std::_Exit(3);
    CommandOutcome outcome = Sim({"--levels", levels, "--games", "200", "--jobs", "64"});
    std::fputs(outcome.err.c_str(), stderr);
    std::_Exit(outcome.code == 0 && outcome.out.find("   200  ") != std::string::npos ? 0 : 1);
}
#endif

// With the address space too small for the threads asked for, the run goes on with fewer.
TEST(SimCommand, ThreadsThatCannotBeMadeFallBackToFewer) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs an address space no limit can shrink";
#else
    TempDir dir;
    dir.Write("levels/Level 1.json", R"({"boardSize": 3, "difficultyLevels": [{"scoreThreshold": 0, )"
                                     R"("colorCount": 9, "shapeTypes": [4], "shapePercents": [100]}]})");
    EXPECT_EXIT(PlayWithRoomForFewThreads(dir / "levels"), ::testing::ExitedWithCode(0),
                "the system made only [0-9]+ of 64 threads");
#endif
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
    int reported = 0;
    plan.onGame = [&](const SimGame& g) {
        EXPECT_TRUE(g.done);
        EXPECT_TRUE(g.ended);
        ++reported;
    };
    SimResults results = PlaySimPlan(plan, stop, [&](std::int64_t done) {
        if (done >= 10) stop = true;
    });
    EXPECT_GE(results.finished, 10);
    EXPECT_LT(results.finished, 2000);
    EXPECT_EQ(results.tallies.at(0).games, results.finished);
    EXPECT_EQ(reported, results.finished) << "every finished game, and no other, is reported";
}

}  // namespace
}  // namespace quartet
