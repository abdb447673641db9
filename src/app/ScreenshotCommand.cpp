// The screenshot path: a headless run drawn by the window's renderer into a PNG.
#include "app/ScreenshotCommand.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <optional>
#include <ostream>

#include "Version.h"
#include "app/CommandLine.h"
#include "app/GameScene.h"
#include "app/ReplayWatching.h"
#include "app/ScriptPlayer.h"
#include "app/ScriptSteps.h"
#include "game/DailyGame.h"
#include "look/GameLook.h"
#include "platform/Format.h"
#include "platform/HeadlessRunner.h"
#include "platform/ScratchFolder.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/Snapshot.h"

namespace quartet {

// Turns the command-line options into one headless run and saves its final frame as a PNG. The
// option check and the run use the same size parser, so a size is judged alike in both places. Bad
// arguments end with code 2 before a runner exists, a failure to draw or save ends with 1, and
// success prints the file name. In between, either the parsed steps or a watched replay drives the
// app, with the renderer hooked in as a callback from before the first scene until the last frame.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto w = engine::ParseInt(std::string_view(text).substr(0, x));
    auto h = engine::ParseInt(std::string_view(text).substr(x + 1));
    if (!w || !h || *w < 16 || *h < 16 || *w > 8192 || *h > 8192) return false;
    // A leading sign is refused here whatever ParseInt accepts, so "+540x960" fails. When nothing
    // follows the x, text[x + 1] is the string's terminating null, which may be read.
    if (text[0] == '-' || text[x + 1] == '-' || text[0] == '+' || text[x + 1] == '+') return false;
    // Written only after the checks have passed, so a refused text leaves the caller's values
    // alone.
    width = *w;
    height = *h;
    return true;
}

void AddScreenshotOptions(CLI::App& root, ScreenshotArgs& args) {
    // CLI11 takes an empty string from a validator as success and other text as the error to show.
    root.add_option("--screenshot", args.file, "Play the steps headless and save the screen as a PNG")
        ->type_name("FILE")
        ->check(CLI::Validator(
            [](std::string& file) { return file.empty() ? std::string("needs a file name") : std::string(); },
            ""));
    root.add_option("--frames", args.frames,
                    "With --screenshot: frames to step after the steps (default 60); when playing: quit "
                    "after N frames")
        ->type_name("N")
        ->check(CLI::Range(1, 1000000));
    root.add_option("--size", args.size, "Picture or window size in pixels (default 540x960)")
        ->type_name("WxH")
        ->check(CLI::Validator(
            [](std::string& text) {
                // These numbers are dropped: the option keeps its text, and RunScreenshot parses
                // it again.
                int w = 0, h = 0;
                return ParseWindowSize(text, w, h) ? std::string()
                                                   : "'" + text + "' is not WIDTHxHEIGHT (16 to 8192)";
            },
            ""));
    root.add_option("STEP", args.steps, "With --screenshot: the steps of `quartet script` to play first");
}

namespace {

bool IsPngName(const std::string& file) {
    // "Shot.PNG" gives ".PNG" and passes after lowering, "shot.png.bak" gives ".bak" and fails,
    // and a bare ".png" has no extension at all, so it fails too.
    std::string extension = std::filesystem::path(file).extension().string();
    for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return extension == ".png";
}

}  // namespace

int RunScreenshot(const ScreenshotArgs& args, const GlobalOptions& globals, std::ostream& out,
                  std::ostream& err) {
    int width = 0, height = 0;
    if (!ParseWindowSize(args.size, width, height)) {
        err << "quartet --screenshot: --size '" << args.size << "' is not WIDTHxHEIGHT\n";
        return 2;
    }
    // Parsed even for a watch, so a malformed step ends that run with 2 as well.
    auto steps = ParseScriptSteps(args.steps);
    if (!steps) {
        err << "quartet --screenshot: " << steps.error() << "\n";
        return 2;
    }
    // Told before anything is played: the picture is a PNG, so it needs a file name that says so.
    std::error_code ec;
    // Asked before the name check, since a folder may itself be called "shots.png". With ec
    // passed, a path that does not exist yields false instead of an exception.
    if (std::filesystem::is_directory(args.file, ec)) {
        err << "quartet --screenshot: " << args.file << " is a folder; name the .png file to write\n";
        return 2;
    }
    if (!IsPngName(args.file)) {
        err << "quartet --screenshot: " << args.file
            << ": the picture is written as PNG only; name the file .png\n";
        return 2;
    }
    // Declared before the runner so that it is destroyed after it: the store's folder stays until
    // the runner is gone.
    engine::ScratchFolder scratch("quartet-shot");
    engine::HeadlessOptions options;
    // A watch plays on a store of its own, never the player's.
    options.dataDir = globals.dataDir.empty() || args.watch ? scratch.Path().string() : globals.dataDir;
    options.levelsDir = globals.levelsDir;
    // A watch takes its seed from the code and ignores --seed. Otherwise the fallback is a fixed
    // 1, so runs without a seed repeat.
    options.seed = args.watch ? WatchSeed(*args.watch) : globals.seed.value_or(1);
    options.version = QUARTET_VERSION;
    engine::HeadlessRunner runner(options, RegisterQuartet);
    engine::App& app = runner.app();
    // The daily board and the statistics' days are --date's, so a picture of them stays the same.
    DailyGame::SetDate(globals.date);

    std::string error;
    auto canvas = engine::sdl::SoftwareCanvas::Create(width, height, error);
    if (!canvas) {
        err << "quartet --screenshot: cannot draw offscreen: " << error << "\n";
        return 1;
    }
    engine::sdl::SceneRenderer renderer(canvas->renderer(), app.resources().AssetRoot());
    look::UseGameLook(renderer);
    // Every frame is followed (motion and fades need the history); only the last is drawn.
    renderer.SetRasterize(false);
    app.renderer = [&renderer](engine::App& a) { renderer.Draw(a); };

    // Declared outside the branch so the player still lives during the frames stepped below.
    std::optional<ScriptPlayer> player;
    if (args.watch) {
        StartWatching(app, *args.watch, {});
    } else {
        player.emplace(runner);
        player->Start();
        player->RunAll(*steps);
    }
    // With the default 60, 59 frames pass unrasterised and the 60th is drawn. The option's range
    // starts at 1, which keeps this count from going negative.
    runner.Step(args.frames - 1);
    renderer.SetRasterize(true);
    runner.Step(1);
    // The hook refers to the local renderer, which is destroyed before the runner, so it is
    // removed before either goes.
    app.renderer = nullptr;

    error = engine::sdl::SavePng(canvas->renderer(), args.file);
    if (!error.empty()) {
        err << "quartet --screenshot: cannot write " << args.file << ": " << error << "\n";
        return 1;
    }
    out << args.file << "\n";
    return 0;
}

}  // namespace quartet
