// `quartet replay [--levels DIR] [--watch [--headless | --screenshot FILE]] CODE`: decodes the code, reads
// the level it names, replays every swipe on the model and prints the level, the day, the swipes, the score,
// the longest chain, the final board (each cell as the game stores it) and whether the game ended. A code
// that does not decode or does not replay gets one line and exit 2: never a score, never a window. --watch
// plays the code in the window instead, on the animated board; with --headless it plays that same watch
// without a window, as fast as frames run, and prints what the screen came to in the same form; with
// --screenshot it saves the watch's screen N frames in as a PNG.
#include "app/ReplayCommand.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

#include "Version.h"
#include "app/CommandLine.h"
#include "app/GameScene.h"
#include "app/PlayCommand.h"
#include "app/ReplayCheck.h"
#include "app/ReplayWatching.h"
#include "app/ScreenshotCommand.h"
#include "platform/HeadlessRunner.h"
#include "platform/Resources.h"
#include "ui/ReplayWatch.h"

namespace quartet {

namespace {

constexpr const char* kUsage =
    "usage: quartet replay [--levels DIR] [--watch [--headless | --screenshot FILE.png [--frames N]]] CODE";

// Game seconds a swipe may take on the watch at its fastest, at most: a long chain's blasts included.
constexpr float kSecondsPerSwipe = 20;

struct ReplayArgs {
    std::string code;
    bool watch = false;
    bool headless = false;
    ScreenshotArgs shot;
};

int WatchHeadless(const CheckedReplay& checked, const GlobalOptions& globals, std::ostream& out,
                  std::ostream& err) {
    engine::HeadlessOptions options;
    options.levelsDir = globals.levelsDir;
    options.seed = WatchSeed(checked);
    options.version = QUARTET_VERSION;
    engine::HeadlessRunner runner(options, RegisterQuartet);
    ReplayWatch& watch = StartWatching(runner.app(), checked, {});
    watch.SetSpeed(ReplayWatch::kSpeedCount - 1);
    const float most = 10 + kSecondsPerSwipe * static_cast<float>(checked.replay.swipes.size());
    const bool finished = runner.StepUntil([&watch] { return watch.Finished(); }, most);
    out << ReportOfScreen(watch, checked).ToJson().dump(2) << "\n";
    if (!finished || watch.Left()) {
        err << "quartet replay: the watch stopped at swipe " << watch.played() << " of "
            << checked.replay.swipes.size() << "\n";
        return 1;
    }
    return 0;
}

int RunReplay(const ReplayArgs& args, const GlobalOptions& globals, std::ostream& out, std::ostream& err) {
    engine::Resources resources(engine::DefaultAssetRoot(), globals.levelsDir);
    engine::Result<CheckedReplay> checked = CheckReplayCode(args.code, resources);
    if (!checked) {
        err << "quartet replay: " << checked.error() << "\n";
        return 2;
    }
    if (!args.watch) {
        out << ReportOf(*checked).ToJson().dump(2) << "\n";
        return 0;
    }
    if (args.headless) return WatchHeadless(*checked, globals, out, err);
    if (!args.shot.file.empty()) {
        ScreenshotArgs shot = args.shot;
        shot.watch = &*checked;
        return RunScreenshot(shot, globals, out, err);
    }
    return WatchInWindow(*checked, globals, err);
}

}  // namespace

void AddReplayCommand(CommandLine& cli) {
    auto args = std::make_shared<ReplayArgs>();
    GlobalOptions& globals = cli.Globals();
    CLI::App& replay = cli.AddCommand(
        "replay", "Check a replay code by playing it on the rules and print what the game came to", kUsage,
        [args, &globals](std::ostream& out, std::ostream& err) {
            return RunReplay(*args, globals, out, err);
        });
    replay.add_option("--levels", globals.levelsDir, "Folder of level files (default: the shipped levels)")
        ->type_name("DIR");
    CLI::Option* watch = replay.add_flag(
        "--watch", args->watch,
        "Play the code in the window at the game's pace (Space pauses, the right arrow or . plays one swipe, "
        "+ and - or 1 to 4 set the speed, Esc closes); the player's stored game is not touched");
    replay
        .add_flag("--headless", args->headless,
                  "With --watch: play the watch without a window and print what the screen came to")
        ->needs(watch);
    CLI::Option* screenshot =
        replay
            .add_option(
                "--screenshot", args->shot.file,
                "With --watch: play the watch without a window and save its screen N frames in as a PNG")
            ->type_name("FILE")
            ->needs(watch)
            ->excludes("--headless");
    replay.add_option("--frames", args->shot.frames, "With --screenshot: frames to play first (default 60)")
        ->type_name("N")
        ->check(CLI::Range(1, 1000000))
        ->needs(screenshot);
    replay.add_option("CODE", args->code, "The replay code of a finished game")->required();
}

}  // namespace quartet
