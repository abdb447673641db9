// GameWindow: the desktop window and its frame loop. Portrait 540 x 960 by default, resizable,
// HiDPI-aware, drawn with the accelerated renderer and vsync (the software renderer on request or
// when no accelerated one exists), paced to the app's target frame rate when vsync does not hold
// it. Nothing is drawn while the window is minimised. Focus changes reach App::NotifyFocus; closing
// the window, SIGINT and SIGTERM (SDL_QUIT), SIGHUP and SIGQUIT (QuitSignals) reach App::NotifyQuit,
// so the store is flushed.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/App.h"

namespace engine::sdl {

class Gamepads;
class SceneRenderer;

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool software = false;
    long long maxFrames = 0;  // > 0: quit after this many frames (smoke tests, timing)
    std::string title = "Quartet";
};

class GameWindow {
public:
    // SDL's video subsystem must be initialised. nullptr with the reason in `error` on failure.
    static std::unique_ptr<GameWindow> Open(const WindowOptions& options, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Runs frames until quit. assetRoot: where the fonts are. firstShown runs once the first
    // frame has been presented (for the start-up work that can wait for it).
    void Run(App& app, Gamepads& pads, const std::string& assetRoot,
             const std::function<void()>& firstShown = {});

    // Gives the window's renderer the game's look (painters and sprites) before the first frame.
    void SetLook(std::function<void(SceneRenderer&)> look) { look_ = std::move(look); }

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // When the window presented and quit, in seconds of the monotonic clock (MonotonicSeconds);
    // -1 for what has not happened yet. For measuring start-up, pacing and closing.
    struct Timings {
        double firstPresent = -1;
        long long frames = 0;   // frames run since the first present, drawn or not
        double lastFrame = -1;  // when the last of them ended
        long long presents = 0;
        double flushed = -1;  // the quit was handled and the store flushed
    };
    const Timings& timings() const { return timings_; }

private:
    GameWindow(const WindowOptions& options, SDL_Window* window, SDL_Renderer* renderer, bool vsync)
        : options_(options), window_(window), renderer_(renderer), vsync_(vsync) {}

    WindowOptions options_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool vsync_;
    Timings timings_;
    std::function<void(SceneRenderer&)> look_;
};

// The clock of GameWindow::Timings: the system's monotonic clock, shared by every process.
double MonotonicSeconds();

}  // namespace engine::sdl
