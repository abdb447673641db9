// The window and the frame loop.
#include "platform/sdl/GameWindow.h"

#include <algorithm>
#include <chrono>

#include "platform/FramePacer.h"
#include "platform/FrontEnd.h"
#include "platform/sdl/Gamepads.h"
#include "platform/sdl/QuitSignals.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/WindowInput.h"

namespace engine::sdl {

double MonotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Tries the accelerated renderer first, unless software is asked for, then falls back to the
// software one. On failure nothing stays open and error holds SDL's text for the last attempt.
std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options, std::string& error) {
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 270, 480);
    SDL_Renderer* renderer = nullptr;
    if (!options.software)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        // The software renderer would otherwise present through a hidden GL texture: slower to
        // start and far bigger in memory than writing the window's pixels directly.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        error = SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    // Vsync is taken from what the renderer reports, not from what was requested. If the query
    // fails, info stays zeroed and the loop is paced as if there were no vsync.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return std::unique_ptr<GameWindow>(new GameWindow(options, window, renderer, vsync));
}

GameWindow::~GameWindow() {
    // The renderer goes first because it was made on the window.
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

// Wires the app, the scene renderer and the input together through callbacks, then steps frames
// until a quit event, a quit signal or the frame limit. The callbacks capture this function's
// locals by reference, so they must not be used after it returns.
void GameWindow::Run(App& app, Gamepads& pads, const std::string& assetRoot,
                     const std::function<void()>& firstShown) {
    SceneRenderer scene(renderer_, assetRoot);
    if (look_) look_(scene);
    scene.KeepFrames(SceneRenderer::OutputKeepsPixels(renderer_));
    WindowInput input(window_, renderer_, pads);
    // The window may already be minimised before the first event is pumped, so the starting state
    // is read from its flags.
    bool minimised = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
    bool presented = false;
    app.renderer = [&](App& a) {
        // Cleared first, so that a frame which draws nothing is reported to the pacer as not
        // presented: no present means no vsync wait to hold the loop back.
        presented = false;
        // A frame that would look like the last one is not drawn: an idle board costs nothing.
        if (minimised || !scene.DrawIfChanged(a)) return;
        scene.Present();
        presented = true;
        if (timings_.firstPresent < 0) timings_.firstPresent = MonotonicSeconds();
        ++timings_.presents;
    };
    // Shared by the three ways out of the loop. The time is stamped after NotifyQuit returns, so
    // it includes the work done there.
    auto quit = [&] {
        app.NotifyQuit();
        timings_.flushed = MonotonicSeconds();
    };
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // Frame stepping uses this clock for both Start and Step, while the timings use
    // MonotonicSeconds. Values of the two should not be mixed.
    auto seconds = [frequency] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
    long long frames = 0;
    bool shown = false;
    FrontEnd frontEnd;
    frontEnd.pumpEvents = [&](App&) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_QUIT:
                    // Quit has to run here, because the loop merely breaks when Step returns
                    // false. Events still queued are left unread.
                    quit();
                    return false;
                case SDL_WINDOWEVENT:
                    switch (event.window.event) {
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                            app.NotifyFocus(true);
                            break;
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                            app.NotifyFocus(false);
                            break;
                        // Forgetting what was drawn makes the next frame draw even if the scene
                        // itself has not changed.
                        case SDL_WINDOWEVENT_SIZE_CHANGED:
                            // The software renderer's window has new pixels to draw into.
                            scene.ForgetDrawn();
                            break;
                        case SDL_WINDOWEVENT_MINIMIZED:
                        // A hidden window counts as minimised: the app keeps stepping, but nothing
                        // is drawn.
                        case SDL_WINDOWEVENT_HIDDEN:
                            minimised = true;
                            break;
                        case SDL_WINDOWEVENT_RESTORED:
                        case SDL_WINDOWEVENT_SHOWN:
                        case SDL_WINDOWEVENT_MAXIMIZED:
                        case SDL_WINDOWEVENT_EXPOSED:
                            minimised = false;
                            scene.ForgetDrawn();  // what was on screen may be gone
                            break;
                        default:
                            break;
                    }
                    break;
                default:
                    input.Feed(event, app, scene.CurrentLetterbox());
                    break;
            }
        }
        return true;
    };
    frontEnd.beforeFrame = [&](App& a) { input.BeforeFrame(a); };
    WatchQuitSignals();
    FramePacer pacer(vsync_);
    frontEnd.Start(seconds());
    for (;;) {
        // Signals are polled between frames, so NotifyQuit runs in the loop like any other quit.
        // One that arrives during the sleep below ends the run before another frame is stepped.
        if (QuitSignalArrived()) {
            quit();
            break;
        }
        // A long stall (a dragged window, a debugger) must not fast-forward the game: the step
        // is clamped.
        if (!frontEnd.Step(app, seconds())) break;
        // The frame that made the first present counts as frame 1, and later ones count even when
        // nothing was drawn.
        if (timings_.firstPresent >= 0) {
            ++timings_.frames;
            timings_.lastFrame = MonotonicSeconds();
        }
        // Runs once, after the step that first presented, so slow start-up work does not delay the
        // first picture. If nothing is ever presented, it does not run.
        if (timings_.firstPresent >= 0 && !shown) {
            shown = true;
            if (firstShown) firstShown();
        }
        // Counts each completed step, including those before the first present, unlike
        // timings_.frames. With maxFrames 3 the loop quits right after the third step, without the
        // final sleep; 0 means no limit.
        if (options_.maxFrames > 0 && ++frames >= options_.maxFrames) {
            quit();
            break;
        }
        // Vsync paces the loop when it holds; otherwise (or when nothing was presented) a sleep to
        // the frame's deadline.
        FramePacer::Sleep(pacer.AfterFrame(FramePacer::Clock::now(), app.time().targetFrameRate, presented));
    }
    // The callback refers to scene and other locals that end with this function, while the app
    // lives on.
    app.renderer = nullptr;
}

}  // namespace engine::sdl
