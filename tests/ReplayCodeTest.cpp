// Replay codes: what is written reads back, any damage is refused, a code made by a real game
// replays to the same score and board on the model, in `quartet replay` and in `quartet script`,
// and the daily board's days, seeds and levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "CommandOutcome.h"
#include "ReplayGames.h"
#include "TempDir.h"
#include "app/ModelGame.h"
#include "app/ReplayCommand.h"
#include "app/ScriptPlayer.h"
#include "game/rules/DailyBoard.h"
#include "game/rules/ReplayCode.h"
#include "game/rules/ReplayGame.h"
#include "platform/HeadlessRunner.h"
#include "state/StoredKeys.h"

namespace quartet {
namespace {

using rules::Replay;
using rules::Swipe;

// The short level's board in four colors: games of some 150 swipes, with chains.
constexpr const char* kFourColorLevel =
    R"({"boardSize": 3, "difficultyLevels": [{"scoreThreshold": 0, "colorCount": 4, "shapeTypes": [1, 2], )"
    R"("shapePercents": [50, 50]}]})";

rules::LevelRules ShortLevelRules() { return RulesOf(kShortLevel); }

std::vector<Swipe> SomeSwipes(std::size_t n, unsigned salt) {
    std::vector<Swipe> swipes;
    for (std::size_t i = 0; i < n; ++i) swipes.push_back(rules::kSwipes[(i * 7 + salt + i / 3) % 4]);
    return swipes;
}

TEST(ReplayCode, WhatIsWrittenReadsBack) {
    struct Case {
        const char* what;
        Replay replay;
    } cases[] = {
        {"no swipe", {rules::kRulesVersion, 1, -1, 0x1234, 0, {}}},
        {"one swipe", {rules::kRulesVersion, 3, -1, 0xffff, 1, {Swipe::Down}}},
        {"swipes filling part of a byte", {rules::kRulesVersion, 12, -1, 0, 99, SomeSwipes(7, 1)}},
        {"a whole number of bytes", {rules::kRulesVersion, 2, -1, 7, 1234567, SomeSwipes(8, 2)}},
        {"the largest seed", {rules::kRulesVersion, 5, -1, 0x8000, ~std::uint64_t{0}, SomeSwipes(13, 3)}},
        {"a daily game",
         {rules::kRulesVersion, 7, 20820, 0xbeef, rules::DailySeed(20820), SomeSwipes(500, 4)}},
        {"the first day", {rules::kRulesVersion, 2, 0, 1, rules::DailySeed(0), SomeSwipes(3, 5)}},
    };
    for (const Case& c : cases) {
        const std::string code = rules::EncodeReplay(c.replay);
        for (char ch : code)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_')
                << c.what << ": " << code;
        engine::Result<Replay> back = rules::DecodeReplay(code);
        ASSERT_TRUE(back) << c.what << ": " << back.error();
        EXPECT_EQ(*back, c.replay) << c.what;
    }
    // The size the code is meant to have: 500 swipes of a daily game, 167 characters of swipes and
    // some 25 of the rest.
    EXPECT_LE(rules::EncodeReplay(cases[5].replay).size(), 195u);
}

TEST(ReplayCode, AnyDamageIsRefused) {
    const Replay replay{rules::kRulesVersion, 4, 20000, 0x4242, rules::DailySeed(20000), SomeSwipes(61, 6)};
    const std::string code = rules::EncodeReplay(replay);
    constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    auto valueOf = [&](char c) { return static_cast<int>(std::string_view(kAlphabet).find(c)); };
    // Every bit of every character flipped, one at a time.
    for (std::size_t i = 0; i < code.size(); ++i)
        for (int bit = 0; bit < 6; ++bit) {
            std::string damaged = code;
            damaged[i] = kAlphabet[valueOf(code[i]) ^ (1 << bit)];
            EXPECT_FALSE(rules::DecodeReplay(damaged)) << "bit " << bit << " of character " << i;
        }
    // Cut short anywhere, a character added, two swapped, a foreign character, padding.
    for (std::size_t n = 0; n < code.size(); ++n) EXPECT_FALSE(rules::DecodeReplay(code.substr(0, n))) << n;
    for (char extra : std::string("AQgw-_")) EXPECT_FALSE(rules::DecodeReplay(code + extra)) << extra;
    for (std::size_t i = 0; i + 1 < code.size(); ++i) {
        if (code[i] == code[i + 1]) continue;
        std::string swapped = code;
        std::swap(swapped[i], swapped[i + 1]);
        EXPECT_FALSE(rules::DecodeReplay(swapped)) << "swap at " << i;
    }
    for (const std::string& bad : {code.substr(0, 10) + "+" + code.substr(11), code + "=", " " + code})
        EXPECT_FALSE(rules::DecodeReplay(bad)) << bad;
    // Each refusal is one line.
    engine::Result<Replay> refused = rules::DecodeReplay(code.substr(0, code.size() - 3));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().find('\n'), std::string::npos);
}

TEST(ReplayCode, AnotherRulesVersionIsRefusedByName) {
    Replay replay{rules::kRulesVersion + 1, 2, -1, 1, 5, SomeSwipes(4, 0)};
    engine::Result<Replay> back = rules::DecodeReplay(rules::EncodeReplay(replay));
    ASSERT_FALSE(back);
    EXPECT_NE(back.error().find("rules version"), std::string::npos) << back.error();
}

// A code with a good checksum still has to be the game it says it is.
TEST(ReplayGame, ACodeThatIsNotItsGameIsRefused) {
    const rules::LevelRules level = ShortLevelRules();
    const Replay played = PlayOnModel(level, 1, 77);
    ASSERT_TRUE(rules::ReplayGame(played, level));

    Replay tooMany = played;
    tooMany.swipes.push_back(Swipe::Left);
    engine::Result<rules::ReplayOutcome> refused = rules::ReplayGame(tooMany, level);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("after its game ended"), std::string::npos) << refused.error();

    Replay otherLevel = played;
    ++otherLevel.levelFingerprint;
    EXPECT_FALSE(rules::ReplayGame(otherLevel, level));

    Replay chosenSeed = played;
    chosenSeed.day = 20820;  // a daily game must start from the day's own seed
    EXPECT_FALSE(rules::ReplayGame(chosenSeed, level));
    chosenSeed.seed = rules::DailySeed(20820);
    EXPECT_TRUE(rules::ReplayGame(chosenSeed, level));
}

CommandOutcome Quartet(const std::vector<std::string>& args) {
    CommandLine cli;
    AddReplayCommand(cli);
    AddScriptCommand(cli);
    return RunCommandLine(cli, args);
}

// One game, three players: the model that made the code, `quartet replay` and the animated game
// of `quartet script` end on the same score and board.
TEST(ReplayCommand, ARealGameReplaysToTheSameScoreAndBoard) {
    TempDir dir;
    dir.Write("levels/Level 1.json", kShortLevel);
    const rules::LevelRules level = ShortLevelRules();
    const Replay played = PlayOnModel(level, 1, 2027);
    ASSERT_GT(played.swipes.size(), 15u) << "a game long enough to chain and score";
    ModelGame model(level, played.seed);
    model.Start();
    for (Swipe s : played.swipes) model.Swipe(s);
    ASSERT_TRUE(model.GameOver());

    CommandOutcome replayed = Quartet({"replay", "--levels", dir / "levels", rules::EncodeReplay(played)});
    ASSERT_EQ(replayed.code, 0) << replayed.err;
    const nlohmann::json report = nlohmann::json::parse(replayed.out);
    EXPECT_EQ(report["level"], 1);
    EXPECT_TRUE(report["day"].is_null());
    EXPECT_EQ(report["swipes"], played.swipes.size());
    EXPECT_EQ(report["score"], model.board().score);
    EXPECT_EQ(report["ended"], true);
    EXPECT_GT(report["score"].get<int>(), 0);
    EXPECT_GE(report["longestChain"].get<int>(), 1);

    // The script starts on level 1 with the tutorial done, on a fresh store.
    StoreWithTheTutorialDone(dir / "data");
    std::vector<std::string> script{"script",
                                    "--data-dir",
                                    dir / "data",
                                    "--levels",
                                    dir / "levels",
                                    "--seed",
                                    std::to_string(played.seed)};
    for (Swipe s : played.swipes) script.push_back(std::string(1, "LURD"[static_cast<int>(s)]));
    CommandOutcome animated = Quartet(script);
    ASSERT_EQ(animated.code, 0) << animated.err;
    const nlohmann::json scripted = nlohmann::json::parse(animated.out);
    EXPECT_EQ(scripted["score"], report["score"]);
    EXPECT_EQ(scripted["board"], report["board"]);
    // The script's own code of the game it played is that game.
    EXPECT_EQ(scripted["replayCode"], rules::EncodeReplay(played));
}

// What `quartet script` says of the game it played, given to `quartet replay`.
nlohmann::json ReplayOfScript(const nlohmann::json& scripted, const std::string& levels) {
    EXPECT_TRUE(scripted["replayCode"].is_string()) << scripted.dump();
    if (!scripted["replayCode"].is_string()) return {};
    CommandOutcome replayed = Quartet({"replay", "--levels", levels, scripted["replayCode"]});
    EXPECT_EQ(replayed.code, 0) << replayed.err;
    return replayed.code == 0 ? nlohmann::json::parse(replayed.out) : nlohmann::json{};
}

// Every game of a run has its own code: the one after a restart, and one resumed after a quit in a
// run of another seed, whose draws must come from the record and not from the new run's seed.
TEST(ReplayCommand, TheScriptsCodeReplaysAfterARestartAndAfterAQuit) {
    TempDir dir;
    dir.Write("levels/Level 1.json", kFourColorLevel);
    StoreWithTheTutorialDone(dir / "data");
    auto script = [&](const char* seed, const std::string& steps) {
        std::vector<std::string> args{"script",       "--data-dir", dir / "data", "--levels",
                                      dir / "levels", "--seed",     seed};
        for (char c : steps) args.push_back(std::string(1, c));
        CommandOutcome outcome = Quartet(args);
        EXPECT_EQ(outcome.code, 0) << outcome.err;
        return nlohmann::json::parse(outcome.out);
    };
    // Enough swipes to end the first game; the rest are refused until the restart.
    std::string toTheEnd;
    engine::Random bot(3);
    for (int i = 0; i < 1000; ++i) toTheEnd += "LURD"[bot.Range(0, 4)];
    std::vector<std::string> args{"script",       "--data-dir", dir / "data", "--levels",
                                  dir / "levels", "--seed",     "11"};
    for (char c : toTheEnd) args.push_back(std::string(1, c));
    CommandOutcome first = Quartet(args);
    ASSERT_EQ(first.code, 0) << first.err;
    const nlohmann::json ended = nlohmann::json::parse(first.out);
    const nlohmann::json endedReplay = ReplayOfScript(ended, dir / "levels");
    EXPECT_EQ(endedReplay["ended"], true);
    EXPECT_EQ(endedReplay["score"], ended["score"]);
    EXPECT_EQ(endedReplay["board"], ended["board"]);

    args.resize(7);
    args.insert(args.end(), {"restart", "L", "U", "R", "D", "D", "L"});
    CommandOutcome second = Quartet(args);
    ASSERT_EQ(second.code, 0) << second.err;
    const nlohmann::json restarted = nlohmann::json::parse(second.out);
    EXPECT_NE(restarted["replayCode"], ended["replayCode"]);
    const nlohmann::json restartedReplay = ReplayOfScript(restarted, dir / "levels");
    EXPECT_EQ(restartedReplay["swipes"], 6);
    EXPECT_EQ(restartedReplay["ended"], false);
    EXPECT_EQ(restartedReplay["score"], restarted["score"]);
    EXPECT_EQ(restartedReplay["board"], restarted["board"]);

    const nlohmann::json resumed = script("12345", "RRUULLDD");
    const nlohmann::json resumedReplay = ReplayOfScript(resumed, dir / "levels");
    EXPECT_EQ(resumedReplay["swipes"], 14);
    EXPECT_EQ(resumedReplay["ended"], false);
    EXPECT_EQ(resumedReplay["score"], resumed["score"]);
    EXPECT_EQ(resumedReplay["board"], resumed["board"]);
}

TEST(ReplayCommand, ABadCodeIsOneLineAndExitTwo) {
    TempDir dir;
    dir.Write("levels/Level 1.json", kShortLevel);
    const Replay played = PlayOnModel(ShortLevelRules(), 1, 5);
    std::string flipped = rules::EncodeReplay(played);
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
    Replay tooMany = played;
    tooMany.swipes.push_back(Swipe::Up);
    Replay missingLevel = played;
    missingLevel.level = 9;
    struct Case {
        std::string code;
        std::string says;
    } cases[] = {
        {flipped, "damaged"},
        {rules::EncodeReplay(played).substr(0, 20), "replay code"},
        {"not a code!", "character"},
        {rules::EncodeReplay(tooMany), "after its game ended"},
        {rules::EncodeReplay(missingLevel), "Level 9"},
    };
    for (const Case& c : cases) {
        CommandOutcome outcome = Quartet({"replay", "--levels", dir / "levels", c.code});
        EXPECT_EQ(outcome.code, 2) << c.says;
        EXPECT_EQ(outcome.out, "") << c.says;
        EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
}

TEST(DailyBoard, DaysAreUtcDayNumbers) {
    EXPECT_EQ(rules::ParseDate("1970-01-01"), 0);
    EXPECT_EQ(rules::ParseDate("2000-02-29"), 11016);
    EXPECT_EQ(rules::ParseDate("2027-01-02"), 20820);
    EXPECT_EQ(rules::DateOf(20820), "2027-01-02");
    EXPECT_EQ(rules::DateOf(11016), "2000-02-29");
    for (const char* bad : {"2027-02-29", "2027-13-01", "2027-1-02", "2027/01/02", "1969-12-31", "",
                            "2027-01-0x", "12345-01-01", "2027-01-02 "})
        EXPECT_FALSE(rules::ParseDate(bad)) << bad;
    // The last second of a day and the first of the next.
    EXPECT_EQ(rules::DayOfUnixTime(20820LL * 86400 + 86399), 20820);
    EXPECT_EQ(rules::DayOfUnixTime(20821LL * 86400), 20821);
}

TEST(DailyBoard, EachDayHasItsOwnBoardOnALaterLevel) {
    std::set<std::uint64_t> seeds;
    std::set<int> levels;
    for (long long day = 20800; day < 20900; ++day) {
        seeds.insert(rules::DailySeed(day));
        const int level = rules::DailyLevel(day, 12);
        EXPECT_GE(level, 2);
        EXPECT_LE(level, 12);
        levels.insert(level);
    }
    EXPECT_EQ(seeds.size(), 100u);
    EXPECT_EQ(levels.size(), 11u);
    EXPECT_EQ(rules::DailyLevel(20820, 1), 1);
}

}  // namespace
}  // namespace quartet
