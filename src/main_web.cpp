// The quartet page: the game in the browser's canvas, one frame per animation frame. The same game
// and SDL drawing as the desktop window; the preferences live in localStorage, the page's
// visibility and unloading save the board, vibration goes through navigator.vibrate and analytics
// to the console (and, with the results, to the studio's server where the page's origin is one).
// The page (index.html) sizes the canvas with CSS; SDL follows that size at the device's pixel
// ratio, and the 1080 x 1920 reference frame is fitted into it.
#include <SDL.h>
#include <SDL_mixer.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "Version.h"
#include "app/GameScene.h"
#include "app/ReplayCheck.h"
#include "app/ReplayWatching.h"
#include "game/Board.h"
#include "game/Cell.h"
#include "game/DailyGame.h"
#include "game/rules/DailyBoard.h"
#include "look/GameLook.h"
#include "platform/App.h"
#include "platform/AppWiring.h"
#include "platform/Diagnostics.h"
#include "platform/Format.h"
#include "platform/FrontEnd.h"
#include "platform/Rendering.h"
#include "platform/Resources.h"
#include "platform/sdl/DeferredAudio.h"
#include "platform/sdl/Gamepads.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/WindowInput.h"
#include "platform/web/AudioUnlock.h"
#include "platform/web/BrowserAnalytics.h"
#include "platform/web/BrowserHaptics.h"
#include "platform/web/BrowserShareSheet.h"
#include "platform/web/ConsoleDiagnostics.h"
#include "platform/web/DrawingWarmUp.h"
#include "platform/web/FetchHttpClient.h"
#include "platform/web/LocalStoragePrefBackend.h"
#include "platform/web/PageLifecycle.h"
#include "state/CurrentGame.h"
#include "ui/ReplayWatch.h"
#include "ui/ServerProbe.h"

namespace {

constexpr const char* kAssets = "/assets";
// The font as scripts/stage-web-assets stages it (its name is the build's to choose, so the page
// need not list the folder to find it).
constexpr const char* kFont = "/assets/fonts/QuartetRounded-Bold.ttf";

// What the page's script and the browser test read: frames run, when the first one was drawn
// (performance.now() milliseconds), frames per second over the last second, the frames drawn (a
// frame that would look like the last one is not), when the last 600 drawn frames were drawn,
// whether the page rests, whether the resting jelly is kept in layer textures, and the share of
// the canvas each of those drawn frames drew.
// clang-format off
EM_JS(void, quartet_report_frame, (int frames, int drawn, int drewNow, int resting, int layers, float share), {
    const status = window.quartetStatus || (window.quartetStatus = {frames: 0, fps: 0});
    const now = performance.now();
    if (frames === 1) {
        status.firstFrameMs = now;
        status.windowStart = now;
        status.windowFrames = 0;
        status.drawTimes = [];
        status.drawnShares = [];
        document.documentElement.classList.add("quartet-running");
    }
    status.frames = frames;
    status.drawn = drawn;
    status.resting = resting !== 0;
    status.layers = layers !== 0;
    if (drewNow) {
        status.drawTimes.push(now);
        status.drawnShares.push(share);
        if (status.drawTimes.length > 600) {
            status.drawTimes.splice(0, 100);
            status.drawnShares.splice(0, 100);
        }
    }
    status.windowFrames++;
    if (now - status.windowStart >= 1000) {
        status.fps = status.windowFrames * 1000 / (now - status.windowStart);
        status.windowStart = now;
        status.windowFrames = 0;
    }
});
// clang-format on

// The resting page's clock: one timer at a time, which steps the game (quartet_rest_tick) while
// no animation frames are asked for; and what wakes the page from rest: any input, a resize or
// the page shown again. (Not a gamepad coming: a page listening for gamepads keeps the browser
// polling them, so a resting page does not; see Rest.)
// clang-format off
EM_JS(void, quartet_rest_timer, (int ms), {
    const loop = Module.quartetRest || (Module.quartetRest = {timer: 0, steps: 0, ms: 0});
    clearTimeout(loop.timer);
    loop.timer = ms > 0 ? setTimeout(function () {
        loop.timer = 0;
        const start = performance.now();
        _quartet_rest_tick();
        loop.steps++;
        loop.ms += performance.now() - start;
    }, ms) : 0;
});
// A step of the start in a task of its own (quartet_start_step), posted as a message: it comes as
// soon as the task before ends, where a zero-delay timer waits its turn behind other work.
EM_JS(void, quartet_post_start_step, (int step), {
    const channel = new MessageChannel();
    channel.port1.onmessage = function () {
        channel.port1.close();
        _quartet_start_step(step);
    };
    channel.port2.postMessage(0);
});
// While the page rests and no sound plays, the audio context is suspended: the browser would
// otherwise call the mixer for silence many times a second. It runs again when the page wakes.
EM_JS(void, quartet_audio_rest, (int rest), {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    const loop = Module.quartetRest || (Module.quartetRest = {timer: 0, steps: 0, ms: 0});
    if (!audio) return;
    if (rest && audio.state === "running") {
        loop.audioRested = true;
        audio.suspend();
    } else if (!rest && loop.audioRested) {
        loop.audioRested = false;
        audio.resume();
    }
});
EM_JS(void, quartet_watch_for_wakers, (), {
    const wake = function () { _quartet_wake(); };
    const events = ["pointerdown", "pointermove", "pointerup", "touchstart", "touchmove", "touchend", "mousedown",
                    "mousemove", "mouseup", "wheel", "keydown", "keyup", "resize", "focus"];
    for (let i = 0; i < events.length; i++) window.addEventListener(events[i], wake, {capture: true, passive: true});
    document.addEventListener("visibilitychange", wake);
});
// clang-format on

// A step of the start-up on the page's timeline (web-test reads these to say where the time goes).
// clang-format off
EM_JS(void, quartet_mark, (const char* step), { performance.mark("quartet:" + UTF8ToString(step)); });
// clang-format on

// clang-format off
EM_JS(void, quartet_report_failure, (const char* what), {
    const text = UTF8ToString(what);
    console.error(text);
    (window.quartetStatus || (window.quartetStatus = {})).error = text;
    document.documentElement.classList.add("quartet-failed");
});
// clang-format on

// Whether the player has begun a gesture (a touch, a click, a key) since the page opened.
// clang-format off
EM_JS(int, quartet_gesture_began, (), {
    if (!Module.quartetGesture) {
        Module.quartetGesture = {began: false};
        const began = function () { Module.quartetGesture.began = true; };
        ["pointerdown", "touchstart", "mousedown", "keydown"].forEach(function (g) {
            window.addEventListener(g, began, {capture: true, passive: true, once: true});
        });
    }
    return Module.quartetGesture.began ? 1 : 0;
});
// clang-format on

// Whether the sounds the page fetches after the first frame are in the game's files (or could not
// be had, when the game plays on silently).
// clang-format off
EM_JS(int, quartet_sounds_ready, (), { return Module.quartetSoundsReady ? 1 : 0; });
// clang-format on

// Whether the canvas keeps what was drawn until it is drawn over: the page made its WebGL context
// with preserveDrawingBuffer (one the game had to make itself does not).
// clang-format off
EM_JS(int, quartet_canvas_keeps_pixels, (), {
    const gl = Module.preinitializedWebGLContext;
    const attributes = gl && gl.getContextAttributes && gl.getContextAttributes();
    return attributes && attributes.preserveDrawingBuffer ? 1 : 0;
});
// clang-format on

// The player's wish for less motion, from the browser's prefers-reduced-motion.
// clang-format off
EM_JS(int, quartet_prefers_reduced_motion, (), {
    return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
});
// clang-format on

// What the browser test asks for by setting quartetStatus.askScreen: the switches in force, the
// texts showing and where each control's middle is, in the page's CSS pixels.
// clang-format off
EM_JS(int, quartet_screen_asked, (), { return window.quartetStatus && window.quartetStatus.askScreen ? 1 : 0; });
EM_JS(void, quartet_report_screen, (const char* json), {
    const screen = JSON.parse(UTF8ToString(json));
    const canvas = document.getElementById("canvas");
    const box = canvas.getBoundingClientRect();
    for (const id in screen.controls) {
        const at = screen.controls[id];
        screen.controls[id] = [box.left + at[0] * box.width / canvas.width, box.top + at[1] * box.height / canvas.height];
    }
    window.quartetStatus.screen = screen;
    window.quartetStatus.askScreen = false;
});
// clang-format on

// What the page's address asks for (index.html reads it after the '#'): "replay", a code to play
// instead of the game; "date", the day (YYYY-MM-DD) whose daily board DAILY plays. "" when not asked.
// clang-format off
EM_JS(int, quartet_asked_size, (const char* name), {
    const text = window.quartetStorage && window.quartetStorage[UTF8ToString(name)];
    return text ? lengthBytesUTF8(text) + 1 : 0;
});
EM_JS(void, quartet_asked_copy, (const char* name, char* to, int size), {
    stringToUTF8(window.quartetStorage[UTF8ToString(name)], to, size);
});
// Back to the player's own game: the page reloads without the code, and says `why` when given.
EM_JS(void, quartet_leave_replay, (const char* why), { window.quartetStorage.leaveReplay(UTF8ToString(why)); });
// clang-format on

std::string AddressAsks(const char* name) {
    const int size = quartet_asked_size(name);
    if (size <= 0) return "";
    std::string text(static_cast<std::size_t>(size), '\0');
    quartet_asked_copy(name, text.data(), size);
    text.resize(static_cast<std::size_t>(size - 1));
    return text;
}

// `watching`: the replay the page plays, or nullptr for the player's own game.
void ReportScreen(engine::App& app, const engine::sdl::Letterbox& letterbox,
                  const quartet::CheckedReplay* watching) {
    nlohmann::json screen = {{"reducedMotion", quartet::CurrentGame::ReducedMotion()},
                             {"texts", nlohmann::json::array()},
                             {"controls", nlohmann::json::object()},
                             {"score", quartet::CurrentGame::score()},
                             {"board", nlohmann::json::array()}};
    if (const quartet::Board* board = quartet::Board::Current())
        for (const quartet::Cell* cell : board->cells)
            screen["board"].push_back(app.prefs().GetString(quartet::CellKey(cell->gridPos)));
    // What the replay on the page has come to, in `quartet replay`'s form, and whether it is over.
    if (const quartet::ReplayWatch* watch = quartet::ReplayWatch::Instance(); watch && watching) {
        screen["replay"] = quartet::ReportOfScreen(*watch, *watching).ToJson();
        screen["replayFinished"] = watch->Finished();
    }
    for (const engine::Text* text : app.scene().FindAll<engine::Text>())
        if (text->enabled && text->gameObject().activeInHierarchy() && !text->text.empty())
            screen["texts"].push_back(text->text);
    for (const engine::Button* button : app.scene().FindAll<engine::Button>()) {
        const auto* rect = button->GetComponent<engine::RectTransform>();
        if (button->id.empty() || !button->interactable || !rect || !button->gameObject().activeInHierarchy())
            continue;
        const engine::Vec2 at = letterbox.ToWindow(rect->ToScreen(rect->CanvasRect().Center()));
        screen["controls"][button->id] = {at.x, at.y};
    }
    quartet_report_screen(screen.dump().c_str());
}

struct WebGame {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine::sdl::Gamepads> pads;
    std::unique_ptr<engine::App> app;
    std::unique_ptr<engine::sdl::SceneRenderer> scene;
    std::unique_ptr<engine::sdl::WindowInput> input;
    engine::sdl::DeferredAudio* audio = nullptr;         // owned by the app
    engine::web::BrowserAnalytics* analytics = nullptr;  // owned by the app
    std::optional<quartet::CheckedReplay> watching;      // the replay the page plays instead of the game
    engine::FrontEnd frontEnd;
    int frames = 0;
    int drawn = 0;
    bool hidden = false;
    bool holdDrawing = false;  // the start-up's first step updates the game but draws nothing
    bool skipFrame = false;    // the next animation frame is left out (the one after the first frame)
    bool drewNow = false;      // the frame being run drew
    // Resting: the frames in a row that drew nothing, and whether the page has stopped asking for
    // animation frames.
    int quietFrames = 0;
    bool resting = false;
    // Whether SDL listens for gamepads, and the frames since the page last woke.
    bool padsListening = false;
    int awakeFrames = 0;
};

WebGame* theGame = nullptr;  // the page's one game, for the timer and the wakers

// The start's steps after `main`'s task, each in a task of its own.
constexpr int kFirstFrame = 1;
constexpr int kAfterFirstFrame = 2;

// After this many frames in a row that drew nothing (half a second), the page stops asking for
// animation frames, which keep the browser's whole drawing pipeline busy even when nothing is
// drawn, and steps the game four times a second, so that what waits for time (a hint, a timer)
// still comes, a quarter of a second late at most, and a frame that draws wakes it. Input wakes it
// at once. (Ten steps a second cost the resting page about 0.3 % of a core more.)
constexpr int kQuietFramesBeforeRest = 30;
constexpr int kRestStepMs = 250;

// While the page listens for gamepads, the browser polls them sixty times a second, which was
// most of what a resting page cost; so a page that rests with no gamepad in use stops listening,
// and listens again a frame after it wakes. A gamepad plugged in meanwhile is seen then.
void ListenForPads(WebGame& game, bool listen) {
    if (listen == game.padsListening) return;
    if (!listen) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    } else if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        engine::ReportLine() << "quartet: no gamepads: " << SDL_GetError();
    }
    game.padsListening = listen;
}

void Rest(WebGame& game) {
    game.resting = true;
    if (!game.pads->Any()) ListenForPads(game, false);
    emscripten_pause_main_loop();
    quartet_rest_timer(kRestStepMs);
}

void Wake(WebGame& game) {
    if (!game.resting) return;
    game.resting = false;
    game.quietFrames = 0;
    game.awakeFrames = 0;
    quartet_rest_timer(0);
    quartet_audio_rest(0);
    emscripten_resume_main_loop();
}

// A resting step: once the last sound has ended, the audio rests too.
void RestAudioWhenSilent() {
    if (Mix_Playing(-1) == 0) quartet_audio_rest(1);
}

// The page's events: focus and visibility reach the app through the page's own events
// (PageLifecycle), and SDL_QUIT comes from beforeunload, while pagehide does the saving, later
// and more reliably; the rest is input.
bool PumpPageEvents(WebGame& game, engine::App& app) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_HIDDEN) game.hidden = true;
            if (event.window.event == SDL_WINDOWEVENT_SHOWN) {
                game.hidden = false;
                game.scene->ForgetDrawn();
            }
            continue;
        }
        if (event.type == SDL_QUIT) continue;
        game.input->Feed(event, app, game.scene->CurrentLetterbox());
    }
    return true;
}

void Frame(void* data) {
    auto& game = *static_cast<WebGame*>(data);
    if (game.skipFrame) {
        game.skipFrame = false;
        return;
    }
    // A tab that slept must not fast-forward the game: the step is clamped.
    game.drewNow = false;
    game.frontEnd.Step(*game.app, emscripten_get_now() / 1000.0);
    game.quietFrames = game.drewNow ? 0 : game.quietFrames + 1;
    if (game.resting && game.drewNow)
        Wake(game);
    else if (!game.resting && game.quietFrames >= kQuietFramesBeforeRest)
        Rest(game);
    // The sound opens with the player's first touch, click or key: a browser lets a page play
    // nothing before one, and making the audio context costs 40-180 ms of the main thread in
    // chromium, a long task if the page made it while it starts. It then runs from the gesture's
    // end (AudioUnlock); and not before the sounds, fetched after the first frame, have come.
    if (game.audio && quartet_gesture_began() && quartet_sounds_ready()) {
        game.audio->Open();
        game.audio = nullptr;
    }
    // Gamepads from the second frame on (asking the browser for them takes milliseconds).
    if (!game.resting && ++game.awakeFrames > 1) ListenForPads(game, true);
}

// The first frame, in the task after the start-up's, then a frame before each repaint but the next
// one: the browser's repaint that shows the first frame reads the canvas back and waits for the GPU
// process to draw it, and a second frame's work would make that one task longer still.
void DrawFirstFrame(WebGame* game) {
    Frame(game);
    game->skipFrame = true;
    emscripten_set_main_loop_arg(Frame, game, 0, 0);
    quartet_post_start_step(kAfterFirstFrame);
}

// What the first frame does not need, in the task after it: the analytics lines held until now,
// and the question to the page's origin (the events before its answer wait for it either way).
void AfterFirstFrame(WebGame* game) {
    if (game->analytics) game->analytics->WriteHeldLines();
    // Where the page's own origin is the studio's server, results and play data go there. The
    // client lives as long as the page.
    if (!game->watching) quartet::ServerProbe::Start(*game->app, *new engine::web::FetchHttpClient());
}

}  // namespace

// The resting page's step, from its timer.
extern "C" EMSCRIPTEN_KEEPALIVE void quartet_rest_tick() {
    if (!theGame || !theGame->resting) return;
    Frame(theGame);
    if (!theGame->resting) return;
    RestAudioWhenSilent();
    quartet_rest_timer(kRestStepMs);
}

// The first frame, in the task after the start-up's, and what comes after it (quartet_post_start_step).
extern "C" EMSCRIPTEN_KEEPALIVE void quartet_start_step(int step) {
    if (!theGame) return;
    if (step == kFirstFrame)
        DrawFirstFrame(theGame);
    else if (step == kAfterFirstFrame)
        AfterFirstFrame(theGame);
}

// Input came: animation frames again, from the next one.
extern "C" EMSCRIPTEN_KEEPALIVE void quartet_wake() {
    if (theGame) Wake(*theGame);
}

int main() {
    quartet_mark("main");
    engine::UseClassicLocale();
    // Gamepads join after the first frame: asking the browser for them takes milliseconds.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        quartet_report_failure((std::string("quartet: cannot start SDL: ") + SDL_GetError()).c_str());
        return 1;
    }
    quartet_mark("sdl");
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    auto* game = new WebGame();  // lives as long as the page
    // Resizable, so SDL follows the canvas's CSS size; high-DPI, so it draws at the pixel ratio;
    // OpenGL from the start, or making the renderer would make the window a second time. The WebGL
    // context itself is the one the page made while the downloads came in.
    game->window = SDL_CreateWindow("Quartet", 0, 0, std::max(1, static_cast<int>(cssWidth)),
                                    std::max(1, static_cast<int>(cssHeight)),
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL);
    quartet_mark("window");
    if (game->window)
        game->renderer =
            SDL_CreateRenderer(game->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!game->renderer) {
        quartet_report_failure(
            (std::string("quartet: this browser cannot draw the game (WebGL): ") + SDL_GetError()).c_str());
        return 1;
    }
    quartet_mark("renderer");
    game->pads = std::make_unique<engine::sdl::Gamepads>();

    // A replay code in the address is checked as `quartet replay` checks it; one that cannot be
    // played sends the page back to the player's own game, saying why.
    if (const std::string code = AddressAsks("replay"); !code.empty()) {
        engine::Result<quartet::CheckedReplay> checked =
            quartet::CheckReplayCode(code, engine::Resources(kAssets, ""));
        if (!checked) {
            engine::ReportLine() << "quartet: the page's replay code: " << checked.error();
            quartet_leave_replay(("This replay cannot be played: " + checked.error() + ".").c_str());
            return 0;
        }
        game->watching = std::move(*checked);
    }

    // The page's own services: the console, localStorage (not for a replay, which plays on a
    // store of its own and leaves the player's game as it is), the sound opened at the player's
    // first gesture, navigator.vibrate.
    engine::BackendServices backend;
    backend.diagnostics = std::make_unique<engine::web::ConsoleDiagnostics>();
    if (!game->watching) backend.prefs = [] { return engine::web::OpenBrowserPrefStore(); };
    // A replay's play is nobody's: its events stay on the console, and nothing goes to the server.
    backend.analytics = [game]() -> std::unique_ptr<engine::Analytics> {
        auto analytics = std::make_unique<engine::web::BrowserAnalytics>();
        analytics->HoldLines();  // until the first frame is drawn
        game->analytics = analytics.get();
        if (game->watching) return analytics;
        return quartet::ServerProbe::Analytics(std::move(analytics));
    };
    backend.audio = [game](const engine::Resources& resources) {
        const std::string soundsDir = resources.AssetRoot() + "/sounds";
        auto audio = std::make_unique<engine::sdl::DeferredAudio>(
            [soundsDir] { return engine::sdl::OpenAudio(soundsDir); });
        game->audio = audio.get();
        return audio;
    };
    backend.haptics = [] { return engine::web::OpenBrowserHaptics(); };
    engine::web::UnlockAudioOnFirstGesture();

    const std::optional<std::uint64_t> seed =
        game->watching ? std::optional<std::uint64_t>(quartet::WatchSeed(*game->watching)) : std::nullopt;
    game->app =
        engine::WireApp(std::move(backend), {kAssets, "", seed, QUARTET_VERSION}, quartet::RegisterQuartet);
    engine::App& app = *game->app;
    app.MakeCurrent();
    // SHARE hands its text to the phone's share sheet, or the clipboard where there is none.
    static engine::web::BrowserShareSheet shareSheet;
    engine::ShareSheet::Use(app, &shareSheet);
    // Another day's daily board, for tests and designers, as the desktop's --date.
    if (const std::string date = AddressAsks("date"); !date.empty()) {
        if (const std::optional<long long> day = quartet::rules::ParseDate(date))
            quartet::DailyGame::SetDate(day);
        else
            engine::ReportLine() << "quartet: the page's date '" << date
                                 << "' is not a date YYYY-MM-DD from 1970 on; DAILY plays today's board";
    }
    quartet::CurrentGame::SetReducedMotionDefault(quartet_prefers_reduced_motion() != 0);
    game->scene = std::make_unique<engine::sdl::SceneRenderer>(game->renderer, kAssets, kFont);
    quartet::look::UseGameLook(*game->scene);
    // A frame is then drawn only where it differs from the last: a browser that draws WebGL on the
    // CPU fills a few cells for a blast instead of the whole canvas.
    game->scene->KeepFrames(quartet_canvas_keeps_pixels() != 0);
    game->input = std::make_unique<engine::sdl::WindowInput>(game->window, game->renderer, *game->pads);
    app.renderer = [game](engine::App& a) {
        if (game->hidden || game->holdDrawing) return;
        // An idle board is not drawn again: the page keeps showing the last frame.
        if (game->frames == 0) quartet_mark("drawing");
        if (game->scene->DrawIfChanged(a)) {
            SDL_RenderPresent(game->renderer);
            ++game->drawn;
            game->drewNow = true;
        }
        quartet_report_frame(++game->frames, game->drawn, game->drewNow, game->resting,
                             game->scene->LayerPixels() > 0, game->scene->LastStats().drawnShare);
    };
    game->frontEnd.pumpEvents = [game](engine::App& a) { return PumpPageEvents(*game, a); };
    game->frontEnd.beforeFrame = [game](engine::App& a) {
        game->input->BeforeFrame(a);
        if (quartet_screen_asked())
            ReportScreen(a, game->scene->CurrentLetterbox(), game->watching ? &*game->watching : nullptr);
    };
    engine::web::WatchPageLifecycle(app);
    quartet_mark("services");
    // The GPU process prepares the drawing states while the scene is built and first stepped (the
    // canvas is hidden until the first frame, which covers the warm-up's pixel).
    engine::web::WarmUpDrawing(game->renderer, engine::web::WarmUpInto::Texture);
    engine::web::WarmUpDrawing(game->renderer, engine::web::WarmUpInto::Canvas);
    quartet_mark("warmed");
    if (game->watching)
        quartet::StartWatching(
            app, *game->watching, [] { quartet_leave_replay(""); }, "MY GAME");
    else
        app.scenes().Load("Game");
    quartet_mark("scene");
    // The game's first step runs now, without drawing; the first frame is drawn in a task of its
    // own, at once, not an animation frame later (the browser shows it at its next repaint either
    // way), so that neither task holds the page for long. Then the browser calls Frame before each
    // repaint.
    theGame = game;
    quartet_watch_for_wakers();
    game->holdDrawing = true;
    Frame(game);
    game->holdDrawing = false;
    game->awakeFrames = 0;  // the gamepads still join a frame after the first
    quartet_mark("updated");
    quartet_post_start_step(kFirstFrame);
    return 0;
}
