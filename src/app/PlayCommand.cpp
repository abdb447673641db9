// The program's default path: the game in a window.
#include "app/PlayCommand.h"

#include <SDL.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <optional>
#include <ostream>

#include "Version.h"
#include "app/CommandLine.h"
#include "app/GameScene.h"
#include "app/ReplayWatching.h"
#include "app/ScreenshotCommand.h"
#include "game/DailyGame.h"
#include "look/GameLook.h"
#include "platform/App.h"
#include "platform/AppWiring.h"
#include "platform/Resources.h"
#include "platform/sdl/ClipboardShareSheet.h"
#include "platform/sdl/DeferredAudio.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/Gamepads.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/RumbleHaptics.h"
#include "platform/sdl/ThreadedHttpClient.h"
#include "state/ServerUplink.h"
#include "state/UplinkAnalytics.h"
#include "ui/LevelReloader.h"
#include "ui/ServerLink.h"

namespace quartet {

namespace {

// The default action picks one of three ways: a screenshot, an error for stray words, or play in a
// window. Play brings up SDL, opens the window, wires the services into the app, loads the scene
// and runs the loop, then takes it all down in reverse. Options land in a shared PlayArgs while
// parsing and are read only when the action runs. An environment variable that is set but empty
// counts as unset.
bool IsSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

struct PlayArgs {
    ScreenshotArgs shot;
    bool software = false;
    bool timings = false;
    int framesGiven = 0;  // --frames as given on the command line, 0 when absent
    std::string server;   // the studio's server, "http://host:port"; "" for none
};

// `watching`: the window plays that replay on a store of its own instead of the player's game.
int RunPlay(const PlayArgs& args, const GlobalOptions& globals, std::ostream& err,
            const CheckedReplay* watching = nullptr) {
    if (!HasDisplay()) {
        err << "no display found; run '"
            << (watching ? "quartet replay --watch --headless CODE" : "quartet script \xE2\x80\xA6")
            << "' to play headless, or set DISPLAY\n";
        return 1;
    }
    engine::sdl::WindowOptions window;
    if (!ParseWindowSize(args.shot.size, window.width, window.height)) {
        err << "quartet: --size '" << args.shot.size << "' is not WIDTHxHEIGHT\n";
        return 2;
    }
    window.software = args.software;
    window.maxFrames = args.framesGiven;

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        err << "quartet: cannot open a window: " << SDL_GetError() << "\n";
        return 1;
    }
    engine::sdl::GameWindow::Timings timings;
    bool audioLeftOpen = false;
    std::string unsaved;  // the line that says the last flush failed; "" when it did not
    {
        std::string error;
        auto gameWindow = engine::sdl::GameWindow::Open(window, error);
        if (!gameWindow) {
            err << "quartet: cannot open a window: " << error << "\n";
            SDL_Quit();
            return 1;
        }
        engine::sdl::Gamepads pads;
        // The window's own services: the store and analytics in the data folder, the sound device
        // opened once the first frame is up, the gamepads' rumble.
        const std::string dataDir = watching ? std::string() : globals.ResolvedDataDir();
        engine::sdl::DeferredAudio* deferredAudio = nullptr;
        engine::BackendServices backend;
        // A watched replay keeps the store in memory: nothing of the player's is read or written.
        if (!watching) backend.prefs = [&dataDir] { return engine::OpenPrefStore(dataDir); };
        if (!dataDir.empty() || !args.server.empty())
            backend.analytics = [&dataDir, &args]() -> std::unique_ptr<engine::Analytics> {
                std::unique_ptr<engine::Analytics> own = dataDir.empty()
                                                             ? std::make_unique<engine::RecordingAnalytics>()
                                                             : engine::AnalyticsFileIn(dataDir);
                if (args.server.empty()) return own;
                return std::make_unique<UplinkAnalytics>(std::move(own));
            };
        backend.audio = [&deferredAudio](const engine::Resources& resources) {
            const std::string soundsDir = (std::filesystem::path(resources.AssetRoot()) / "sounds").string();
            auto audio = std::make_unique<engine::sdl::DeferredAudio>(
                [soundsDir] { return engine::sdl::OpenAudio(soundsDir); });
            deferredAudio = audio.get();
            return audio;
        };
        backend.haptics = [&pads] {
            return std::make_unique<engine::sdl::RumbleHaptics>(
                [&pads](float strength, unsigned milliseconds) { pads.Rumble(strength, milliseconds); },
                [&pads] { return pads.AnyRumbles(); });
        };
        const std::optional<std::uint64_t> seed = watching ? WatchSeed(*watching) : globals.seed;
        auto wired = engine::WireApp(std::move(backend), {"", globals.levelsDir, seed, QUARTET_VERSION},
                                     RegisterQuartet);
        engine::App& app = *wired;
        DailyGame::SetDate(globals.date);
        // SHARE puts its text on the desktop's clipboard.
        engine::sdl::ClipboardShareSheet clipboard;
        engine::ShareSheet::Use(app, &clipboard);
        const std::string assetRoot = app.resources().AssetRoot();
        if (watching) {
            // The watch's close ends the window as its close button would.
            StartWatching(app, *watching, [] {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            });
        } else {
            app.scenes().Load("Game");
        }
        // With a server, results and events wait in the store and go from a thread of their own.
        std::unique_ptr<engine::sdl::ThreadedHttpClient> http;
        std::unique_ptr<ServerUplink> uplink;
        if (!args.server.empty() && !watching) {
            http = std::make_unique<engine::sdl::ThreadedHttpClient>(args.server);
            uplink =
                std::make_unique<ServerUplink>(*http, app.prefs(), [&app] { return app.time().realtime; });
            ServerUplink::Use(app, uplink.get());
            ServerLink::Start(app);
        }
        // A designer's own folder is watched, so an edit shows at once.
        if (!globals.levelsDir.empty() && !watching) LevelReloader::Start(app);
        // The board shows first; the sound device opens right after.
        gameWindow->SetLook(look::UseGameLook);
        gameWindow->Run(app, pads, assetRoot, [deferredAudio] { deferredAudio->Open(); });
        ServerUplink::Use(app, nullptr);  // the uplink goes before the app
        engine::ShareSheet::Use(app, nullptr);
        // The quit flushed the store: what it could not write is lost, which the exit status says.
        if (app.prefs().HasPendingWrites()) {
            const std::string why = app.prefs().Backend().LastError();
            unsaved = "quartet: quitting with the last progress not saved: cannot write " +
                      app.prefs().Backend().Describe() + (why.empty() ? "" : " (" + why + ")");
        }
        timings = gameWindow->timings();
        // The store is flushed: nothing that follows may keep the closing window waiting.
        audioLeftOpen = deferredAudio->LeaveOpenForExit();
    }
    if (audioLeftOpen)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    else
        SDL_Quit();
    if (args.timings) {
        // Monotonic seconds, comparable with those of other processes (docs/performance.md).
        err << std::fixed << std::setprecision(6) << "first-present " << timings.firstPresent << "\nframes "
            << timings.frames << " " << timings.lastFrame - timings.firstPresent << "\npresents "
            << timings.presents << "\nflushed " << timings.flushed << "\nexit "
            << engine::sdl::MonotonicSeconds() << "\n";
    }
    if (!unsaved.empty()) {
        err << unsaved << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int WatchInWindow(const CheckedReplay& checked, const GlobalOptions& globals, std::ostream& err) {
    return RunPlay(PlayArgs{}, globals, err, &checked);
}

// One of the three is enough: SDL_VIDEODRIVER=dummy passes without a display.
bool HasDisplay() { return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("SDL_VIDEODRIVER"); }

void AddPlayCommand(CommandLine& cli) {
    auto args = std::make_shared<PlayArgs>();
    CLI::App& root = cli.Root();
    AddScreenshotOptions(root, args->shot);
    root.add_flag("--software", args->software,
                  "Draw with the software renderer instead of the accelerated one");
    root.add_option("--server", args->server,
                    "The studio's score server (http://host:port): daily results and play data go there")
        ->type_name("URL")
        ->check([](const std::string& url) -> std::string {
            const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
            return web && url.find_first_of(" \t\r\n") == std::string::npos
                       ? ""
                       : "not an http:// or https:// address";
        });
    root.add_flag("--timings", args->timings,
                  "On quitting, print when the first frame was shown, the frames run and drawn and when the "
                  "store was flushed and the program ended (monotonic seconds)");
    GlobalOptions& globals = cli.Globals();
    cli.SetDefaultAction([args, &globals, &root](std::ostream& out, std::ostream& err) {
        if (!args->shot.file.empty()) return RunScreenshot(args->shot, globals, out, err);
        if (!args->shot.steps.empty()) {
            err << "quartet: unknown command '" << args->shot.steps.front() << "'\n"
                << "usage: quartet [--data-dir DIR] [--levels DIR] [--seed N] [COMMAND ...]  (quartet --help "
                   "for more)\n";
            return 2;
        }
        args->framesGiven = root.count("--frames") > 0 ? args->shot.frames : 0;
        return RunPlay(*args, globals, err);
    });
}

}  // namespace quartet
