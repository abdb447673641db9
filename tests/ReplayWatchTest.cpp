// Watching a replay code: the watch plays the code's swipes on the animated board and ends on the
// score and board `quartet replay` prints for it (a reached goal, a daily code and an unfinished
// game included); its controls and the window's keys pause it, step it and set its speed while the
// player's own swipes move nothing; a bad code gets one line and exit 2; the player's store is
// never touched.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "CommandOutcome.h"
#include "ReplayGames.h"
#include "TempDir.h"
#include "app/GameScene.h"
#include "app/LevelRulesFile.h"
#include "app/ReplayCheck.h"
#include "app/ReplayCommand.h"
#include "app/ReplayWatching.h"
#include "app/ScriptPlayer.h"
#include "game/LevelFiles.h"
#include "game/rules/DailyBoard.h"
#include "platform/HeadlessRunner.h"
#include "platform/sdl/Gamepads.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/WindowInput.h"
#include "state/CurrentGame.h"
#include "state/StoredKeys.h"
#include "ui/ReplayWatch.h"

namespace quartet {
namespace {

// The short level with a goal its games reach within a few swipes.
constexpr const char* kShortLevelWithGoal =
    R"({"goal": {"score": 20, "stars": [20, 40, 60]}, "boardSize": 3, "difficultyLevels": [)"
    R"({"scoreThreshold": 0, "colorCount": 9, "shapeTypes": [1, 2], "shapePercents": [50, 50]}]})";

// Each call builds its own command line and runs it in this process, so no option from one run
// reaches the next, and a test reads the exit code and both outputs as plain values.
CommandOutcome Quartet(const std::vector<std::string>& args) {
    CommandLine cli;
    AddReplayCommand(cli);
    AddScriptCommand(cli);
    return RunCommandLine(cli, args);
}

// The code of the game `quartet script` played with these steps on a store whose tutorial is done.
std::string ScriptsCode(const TempDir& dir, std::vector<std::string> steps) {
    // This sets the tutorial key without emptying the folder, and both script cases below pass the
    // same `dir`, so the second run starts on the folder the first one used.
    StoreWithTheTutorialDone(dir / "data");
    std::vector<std::string> args{"script", "--data-dir", dir / "data", "--seed", "31"};
    args.insert(args.end(), steps.begin(), steps.end());
    const CommandOutcome played = Quartet(args);
    EXPECT_EQ(played.code, 0) << played.err;
    // A step the script ignored would leave the code of a shorter game than the caller asked for,
    // so the report has to list none. A report whose `replayCode` is no string gives "", which the
    // caller's check for an empty code catches.
    const nlohmann::json report = nlohmann::json::parse(played.out);
    EXPECT_TRUE(report["ignored"].empty()) << report["ignored"];
    return report["replayCode"].is_string() ? report["replayCode"].get<std::string>() : "";
}

// An empty `dir` adds no option at all, rather than `--levels` with an empty value, so the command
// reads the shipped levels.
std::vector<std::string> LevelsOption(const std::string& dir) {
    return dir.empty() ? std::vector<std::string>{} : std::vector<std::string>{"--levels", dir};
}

TEST(ReplayWatch, EndsOnTheScoreAndBoardThatQuartetReplayPrints) {
    TempDir dir;
    dir.Write("short/Level 1.json", kShortLevel);
    dir.Write("goal/Level 1.json", kShortLevelWithGoal);
    // The same date as the `--date` of the script's daily case below, so the model's daily game
    // and the script's are games of one day.
    const long long day = *rules::DayNumber(2027, 1, 2);
    // The daily level depends on how many levels are shipped. Counting the files keeps this case
    // right when a level is added.
    const int shippedLevels =
        static_cast<int>(LevelFiles::Find(engine::Resources(engine::DefaultAssetRoot(), "")).numbers.size());
    // The cap of 40 swipes ends the recording even if the game could go on. PlayOnModel fills in
    // the level, seed, fingerprint and swipes but not the day, so the day is set on the replay
    // before it is encoded.
    rules::Replay daily = PlayOnModel(ShippedRules(rules::DailyLevel(day, shippedLevels)),
                                      rules::DailyLevel(day, shippedLevels), rules::DailySeed(day), 40);
    daily.day = day;
    struct Case {
        const char* what;
        std::string levels;  // "" for the shipped levels
        std::string code;
    } cases[] = {
        {"a game played to its end", dir / "short",
         rules::EncodeReplay(PlayOnModel(RulesOf(kShortLevel), 1, 2027))},
        {"a game that reached its goal on the way", dir / "goal",
         rules::EncodeReplay(PlayOnModel(RulesOf(kShortLevelWithGoal), 1, 11))},
        {"a shipped level's game in the middle", "",
         rules::EncodeReplay(PlayOnModel(ShippedRules(2), 2, 90210, 60))},
        {"a daily game", "", rules::EncodeReplay(daily)},
        {"the daily game the script played", "",
         ScriptsCode(
             dir, {"--date", "2027-01-02", "tap:daily", "L", "U", "R", "D", "L", "D", "R", "U", "L", "L"})},
        {"the level game the script played", "",
         ScriptsCode(
             dir, {"tap:levels", "tap:level=3", "L", "U", "R", "D", "L", "D", "R", "U", "L", "L", "D", "R"})},
    };
    // All the codes were made while the table was filled, so a failure inside ScriptsCode is
    // reported without the trace of its case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string& code = c.code;
        ASSERT_FALSE(code.empty());
        std::vector<std::string> args{"replay"};
        for (const std::string& a : LevelsOption(c.levels)) args.push_back(a);
        // Copied before the code is appended: the two runs differ only in the watch's flags, and
        // the code stays the last argument of both.
        std::vector<std::string> watchArgs = args;
        args.push_back(code);
        for (const char* a : {"--watch", "--headless"}) watchArgs.push_back(a);
        watchArgs.push_back(code);

        const CommandOutcome replayed = Quartet(args);
        ASSERT_EQ(replayed.code, 0) << replayed.err;
        const CommandOutcome watched = Quartet(watchArgs);
        ASSERT_EQ(watched.code, 0) << watched.err;
        const nlohmann::json expected = nlohmann::json::parse(replayed.out);
        // Compared as parsed JSON, so spacing and the order of keys don't matter, while a
        // differing value anywhere in the report does.
        EXPECT_EQ(nlohmann::json::parse(watched.out), expected);
        // Two reports of an untouched board would also be equal. A score above zero shows that the
        // swipes were really played.
        EXPECT_GT(expected["score"].get<int>(), 0);
    }
}

TEST(ReplayWatch, ABadCodeIsOneLineAndExitTwoWithoutAWindow) {
    TempDir dir;
    dir.Write("levels/Level 1.json", kShortLevel);
    std::string code = rules::EncodeReplay(PlayOnModel(RulesOf(kShortLevel), 1, 5));
    // Changes exactly one character and keeps the length: an 'A' in the middle becomes 'B', and
    // anything else becomes 'A', so the code is never left as it was.
    code[code.size() / 2] = code[code.size() / 2] == 'A' ? 'B' : 'A';
    // Run with and without `--headless`, because the refusal has to come before a window is wanted
    // in either case.
    for (const std::vector<std::string>& watch :
         {std::vector<std::string>{"--watch"}, std::vector<std::string>{"--watch", "--headless"}}) {
        std::vector<std::string> args{"replay", "--levels", dir / "levels"};
        args.insert(args.end(), watch.begin(), watch.end());
        args.push_back(code);
        const CommandOutcome outcome = Quartet(args);
        EXPECT_EQ(outcome.code, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.err.find("damaged"), std::string::npos) << outcome.err;
        // One newline in the whole error output means one finished line, with no usage text after
        // it.
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
}

TEST(ReplayWatch, ThePlayersDataFolderIsNeitherReadNorWritten) {
    TempDir dir;
    dir.Write("levels/Level 1.json", kShortLevel);
    // The folder is made beforehand and left empty, so a single file or folder written by the
    // watch makes the check at the end fail.
    std::filesystem::create_directories(dir / "data");
    const std::string code = rules::EncodeReplay(PlayOnModel(RulesOf(kShortLevel), 1, 3));
    const CommandOutcome watched = Quartet(
        {"--data-dir", dir / "data", "replay", "--levels", dir / "levels", "--watch", "--headless", code});
    ASSERT_EQ(watched.code, 0) << watched.err;
    EXPECT_TRUE(std::filesystem::is_empty(dir / "data"));
}

// The watch on a headless game screen, driven by its controls and by the window's keys.
class ReplayWatchControls : public ::testing::Test {
protected:
    // The order matters: the level file must exist before the code is checked against it, and the
    // runner takes its seed from the checked replay. A failed ASSERT here makes GoogleTest skip
    // the test's body, so no test runs with a null `watch`.
    void SetUp() override {
        dir.Write("levels/Level 1.json", kShortLevel);
        resources.emplace(engine::DefaultAssetRoot(), dir / "levels");
        auto result =
            CheckReplayCode(rules::EncodeReplay(PlayOnModel(RulesOf(kShortLevel), 1, 2027)), *resources);
        ASSERT_TRUE(result) << result.error();
        checked = std::move(*result);
        engine::HeadlessOptions options;
        options.levelsDir = dir / "levels";
        options.seed = WatchSeed(checked);
        runner = std::make_unique<engine::HeadlessRunner>(options, RegisterQuartet);
        // Closing only adds to a counter here, so a test can ask for it and go on using the
        // screen.
        watch = &StartWatching(runner->app(), checked, [this] { ++closes; });
    }
    // The score and cells the screen's store holds now.
    std::string Moment() { return ReportOfScreen(*watch, checked).ToJson().dump(); }
    // Fills in the key code alone and leaves the scancode at zero. The arrows are recognised by
    // scancode, so the tests build those events themselves.
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        input.Handle(e, runner->app(), box);
    }
    // True once at least this many swipes are played, so `played()` may already be higher. The
    // limit turns a watch that never gets there into a failure instead of an endless wait.
    bool PlayedBy(std::size_t swipes) {
        return runner->StepUntil([&] { return watch->played() >= swipes; }, 30);
    }

    // Members are destroyed in reverse order, so the runner goes before the checked replay, the
    // resources and the folder. `pads` has to stand before `input`, whose initializer takes it.
    TempDir dir;
    std::optional<engine::Resources> resources;
    CheckedReplay checked;
    std::unique_ptr<engine::HeadlessRunner> runner;
    ReplayWatch* watch = nullptr;
    int closes = 0;
    engine::sdl::Gamepads pads;
    engine::sdl::WindowInput input{nullptr, nullptr, pads};
    engine::sdl::Letterbox box{{540, 960}};
};

TEST_F(ReplayWatchControls, PauseStepAndSpeedByControlAndKey) {
    ASSERT_TRUE(PlayedBy(2));
    Key(SDLK_SPACE);
    ASSERT_TRUE(watch->paused());
    // Read after the pause instead of assuming 2, since PlayedBy promises only a minimum.
    const std::size_t stopped = watch->played();
    runner->StepSeconds(5);
    EXPECT_EQ(watch->played(), stopped) << "nothing is played while paused";
    EXPECT_NE(watch->Status().find("PAUSED"), std::string::npos) << watch->Status();

    Key(SDLK_PERIOD);
    // Three seconds are long enough for a second swipe to show if the step had set the watch
    // running again.
    runner->StepSeconds(3);
    EXPECT_EQ(watch->played(), stopped + 1) << "one swipe a step";
    EXPECT_TRUE(watch->paused());
    SDL_Event right{};
    right.type = SDL_KEYDOWN;
    right.key.keysym.scancode = SDL_SCANCODE_RIGHT;
    input.Handle(right, runner->app(), box);
    runner->StepSeconds(3);
    EXPECT_EQ(watch->played(), stopped + 2);

    // The speeds: '+' and '-' step through them, the digits choose one; the clock hurries with them.
    struct Press {
        SDL_Keycode key;
        int speed;
    } presses[] = {{SDLK_EQUALS, 1}, {SDLK_KP_PLUS, 2}, {SDLK_PLUS, 3},  {SDLK_PLUS, 3},
                   {SDLK_MINUS, 2},  {SDLK_1, 0},       {SDLK_MINUS, 0}, {SDLK_4, 3}};
    // The rows depend on their order, as each press starts from the speed the last one left. The
    // numbers are indexes into kSpeeds: '+' at 3 stays at 3, '-' at 0 stays at 0, and the digit 4
    // chooses index 3.
    for (const Press& p : presses) {
        Key(p.key);
        EXPECT_EQ(watch->speed(), p.speed) << SDL_GetKeyName(p.key);
    }
    // The clock's rate is looked at after a frame has run with the new speed, which the last press
    // left at index 3.
    runner->Step();
    EXPECT_EQ(runner->app().time().hurry, ReplayWatch::kSpeeds[3]);

    Key(SDLK_SPACE);
    EXPECT_FALSE(watch->paused());
    ASSERT_TRUE(runner->StepUntil([&] { return watch->Finished(); }, 600));
    EXPECT_EQ(nlohmann::json::parse(Moment()), ReportOf(checked).ToJson());

    Key(SDLK_ESCAPE);
    // Exactly one over the whole test, so neither the pauses nor the end of the replay asked to
    // close.
    EXPECT_EQ(closes, 1);
}

TEST_F(ReplayWatchControls, ThePlayersSwipesMoveNothing) {
    ASSERT_TRUE(PlayedBy(1));
    // Paused, the watch plays nothing of its own, so a change after this point could only come
    // from the player's input. The three seconds let a swipe under way come to rest before the
    // picture is taken.
    watch->TogglePause();
    runner->StepSeconds(3);
    const std::string before = Moment();
    for (engine::Vec2 drag : {engine::Vec2{300, 0}, engine::Vec2{0, 300}, engine::Vec2{-300, 0}}) {
        runner->Drag({540, 960}, drag);
        runner->StepSeconds(2);
    }
    // The arrows are the watch's too: left, up and down swipe nothing.
    for (SDL_Scancode arrow : {SDL_SCANCODE_LEFT, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = arrow;
        input.Handle(e, runner->app(), box);
        // No key-up is sent, so the input's work before each frame runs three times with the arrow
        // still down, where a swipe made from a held key would show.
        for (int i = 0; i < 3; ++i) {
            input.BeforeFrame(runner->app());
            runner->Step();
        }
        runner->StepSeconds(2);
    }
    EXPECT_EQ(Moment(), before);
    // Checked besides the board, because a swipe that moves no group would leave the score and
    // cells alike and still be counted.
    EXPECT_EQ(watch->played(), 1u);
}

}  // namespace
}  // namespace quartet
