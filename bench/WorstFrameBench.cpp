// The worst frames a player can meet, beside the floor of the same window in the same run. The
// largest board a level may have (12 x 12), symbols on, every row with one gap at its second cell:
// a left swipe slides every group right of the gaps (120 of the 132), closing each gap brings two
// cells together whose touching halves share a color, so a pair blasts in every row, one row
// after another (a chain of 12), while new groups come in a color the board does not use.
//
// Each iteration is that whole swipe, frame by frame from the drag until the board is ready again;
// its time is the swipe's 99th-percentile frame (the game's step, drawing and presenting). The
// counters give the median, the 99th percentile and the worst frame, how many frames took longer
// than a 60 fps frame, and the floor: a bare SDL2 frame on the same renderer at the same size
// (one window-sized texture copied and presented), timed the same way, with the ratio of the
// game's 99th percentile to the floor's. The software renderer is timed in CPU time of the thread
// (it draws on it), the OpenGL one (llvmpipe, which draws on threads of its own) in wall time,
// waiting for the frame to be drawn. Under an X server the windows are real and both are timed in
// wall time, the X server's work on each present included. The ...UiDrawn variants draw the UI's
// images and the texts shape by shape every frame instead of copying pictures of them; the
// ...Whole variants draw every frame whole where the window keeps its pixels (the software
// renderer's, OpenGL drawn on the CPU), instead of only where it differs from the last; the
// ...Copied variant copies the moving groups and the texts through the software renderer instead
// of blending them straight into the window's pixels.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchWindow.h"
#include "HeadlessGame.h"
#include "StoredGroups.h"
#include "look/GameLook.h"
#include "platform/Format.h"
#include "platform/sdl/SceneRenderer.h"
#include "state/StoredKeys.h"

namespace {

using quartet::bench::Window;

// New groups come in color 1 only, which the board never uses.
std::string LevelOfSize(int n) {
    return "{\"boardSize\": " + engine::FormatInt(n) +
           ", \"difficultyLevels\": [{\"scoreThreshold\": 0, \"colorCount\": 1, "
           "\"shapeTypes\": [1], \"shapePercents\": [100]}]}";
}

using quartet::bench::Group;

// Cells of one checkerboard parity draw from colors 2-4, the others from 5-7, so no two
// neighbours share a color, before the swipe or after. The pair of row y is colored 8 or 9 by the
// row's parity, so pairs of neighbouring rows never touch in one color.
void StoreGappedBoard(engine::PrefStore& prefs, int n) {
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int base = (x + y) % 2 ? 5 : 2;
            auto color = [base](int k) { return base + k % 3; };
            const int a = color(x * 3 + y), b = color(x + y * 3 + 1), c = color(x + 2 * y + 2);
            const int pair = y % 2 ? 9 : 8;
            std::string value;
            if (x == 0)
                value = Group(pair, pair, color(y), color(y));  // right half meets the pair
            else if (x == 1)
                value = "";
            else if (x == 2)
                value = Group(color(y + 1), color(y + 1), pair, pair);  // left half
            else
                switch ((x * 7 + y * 5) % 4) {
                    case 0:
                        value = Group(a, a, a, a);
                        break;
                    case 1:
                        value = Group(a, a, b, b);
                        break;
                    case 2:
                        value = Group(a, b, b, a);
                        break;
                    default:
                        value = Group(a, b, c, c);
                        break;
                }
            prefs.SetString(quartet::keys::CellKey(x, y), value);
        }
    prefs.SetInt(quartet::keys::kShowSymbols, 1);
}

enum class Renderer { Software, OpenGl };

// Under an X server (DISPLAY set, e.g. Xvfb) a real window, presented as a player's is; otherwise
// SDL's dummy (software) or offscreen (OpenGL) driver, whose presents cost next to nothing.
bool UnderX() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

std::unique_ptr<Window> Open(Renderer r, int w, int h) {
    if (UnderX())
        return quartet::bench::OpenWindow("x11", r == Renderer::Software ? "software" : "opengl",
                                          r == Renderer::Software ? 0 : SDL_WINDOW_OPENGL, w, h, true);
    return r == Renderer::Software ? quartet::bench::OpenSoftwareWindow(w, h)
                                   : quartet::bench::OpenGlWindow(w, h);
}

struct FrameTimes {
    std::vector<double> seconds;
    double Percentile(double p) const {
        if (seconds.empty()) return 0;
        std::vector<double> sorted = seconds;
        std::sort(sorted.begin(), sorted.end());
        const auto i = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
        return sorted[std::min(i, sorted.size() - 1)];
    }
    int Over(double limit) const {
        return static_cast<int>(
            std::count_if(seconds.begin(), seconds.end(), [=](double s) { return s > limit; }));
    }
};

// Times `frame` the way the renderer is timed.
template <class F>
double TimeFrame(Renderer r, SDL_Renderer* sdl, F&& frame) {
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    if (r == Renderer::Software && !UnderX()) {
        const double start = quartet::bench::ThreadSeconds();
        frame();
        return quartet::bench::ThreadSeconds() - start;
    }
    const double start = quartet::bench::WallSeconds();
    frame();
    SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);  // the frame is drawn
    return quartet::bench::WallSeconds() - start;
}

// The floor: a window-sized texture (a gradient) copied and presented, as many frames as the game's.
FrameTimes BareFrames(Renderer r, SDL_Renderer* sdl, int w, int h, std::size_t frames) {
    FrameTimes out;
    SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return out;
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * w, w,
                    0xff000000u | static_cast<Uint32>(40 + y * 60 / h) << 16 | 20u << 8 | 70u);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    for (std::size_t i = 0; i < frames; ++i)
        out.seconds.push_back(TimeFrame(r, sdl, [&] {
            SDL_RenderCopy(sdl, texture, nullptr, nullptr);
            SDL_RenderPresent(sdl);
        }));
    SDL_DestroyTexture(texture);
    return out;
}

// With `uiPictures` off, the UI's images and the texts are drawn shape by shape every frame, as
// before they were copied from pictures of them; with `keepFrames` off, a window that keeps its
// pixels is still drawn whole every frame; with `directBlend` off, the software window's moving
// groups and texts are copied through the renderer: each a change's own reference in the same run.
void SwipeFrames(benchmark::State& state, Renderer which, int w, int h, int boardSize, bool uiPictures = true,
                 bool keepFrames = true, bool directBlend = true) {
    auto window = Open(which, w, h);
    if (!window) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Renderer* sdl = window->renderer;
    FrameTimes game;
    double gameSeconds = 0;
    int score = 0;
    for (auto _ : state) {
        quartet::bench::HeadlessGame headless(LevelOfSize(boardSize), 7);
        StoreGappedBoard(headless.app().prefs(), boardSize);
        if (!headless.Start()) {
            state.SkipWithError("the board did not become ready");
            return;
        }
        engine::sdl::SceneRenderer renderer(sdl, headless.app().resources().AssetRoot());
        quartet::look::UseGameLook(renderer);
        renderer.SetUiPictures(uiPictures);
        renderer.SetDirectBlend(directBlend);
        renderer.KeepFrames(keepFrames && engine::sdl::SceneRenderer::OutputKeepsPixels(sdl));
        bool draw = true;
        headless.app().renderer = [&](engine::App& app) {
            if (!draw) return;
            // As the game's window does: a frame like the last is neither drawn nor presented.
            if (renderer.DrawIfChanged(app)) renderer.Present();
        };
        headless.runner().Step(30);  // the layers are made; the player looks at the board for half a second
        FrameTimes swipe;
        auto step = [&] {
            swipe.seconds.push_back(TimeFrame(which, sdl, [&] { headless.runner().Step(); }));
        };
        // A player's drag from the centre: pressed and moved in one frame, released in the next.
        auto& input = headless.app().input();
        const engine::Vec2 from{540, 960};  // the centre of the reference frame
        input.Press(from);
        input.MoveTo(from + engine::Vec2{-300, 0});
        step();
        input.Release(from + engine::Vec2{-300, 0});
        step();
        headless.ForgetState();
        // Until the chain is over and the board ready again.
        for (int frame = 0; frame < 60 * 30; ++frame) {
            step();
            if (headless.Ready()) break;
        }
        draw = false;
        headless.app().renderer = nullptr;
        score = headless.app().prefs().GetInt(quartet::keys::kScore, 0);
        game = swipe;
        gameSeconds = game.Percentile(0.99);
        state.SetIterationTime(gameSeconds);
    }
    const FrameTimes bare = BareFrames(which, sdl, w, h, game.seconds.size());
    constexpr double kFrame = 1.0 / 60;
    // 20 x the combo per blast: 1,560 for a chain of 12.
    state.counters["score"] = score;
    state.counters["frames"] = static_cast<double>(game.seconds.size());
    state.counters["p50_ms"] = game.Percentile(0.5) * 1e3;
    state.counters["p99_ms"] = gameSeconds * 1e3;
    state.counters["worst_ms"] = game.Percentile(1) * 1e3;
    state.counters["over_16.7ms"] = game.Over(kFrame);
    state.counters["bare_p50_ms"] = bare.Percentile(0.5) * 1e3;
    state.counters["bare_p99_ms"] = bare.Percentile(0.99) * 1e3;
    state.counters["p99_over_bare_p99"] = gameSeconds / std::max(bare.Percentile(0.99), 1e-9);
}

void BM_Swipe12x12Software1080(benchmark::State& state) {
    SwipeFrames(state, Renderer::Software, 1080, 1920, 12);
}
void BM_Swipe12x12OpenGl1080(benchmark::State& state) {
    SwipeFrames(state, Renderer::OpenGl, 1080, 1920, 12);
}
void BM_Swipe12x12Software2160(benchmark::State& state) {
    SwipeFrames(state, Renderer::Software, 2160, 3840, 12);
}
void BM_Swipe12x12OpenGl2160(benchmark::State& state) {
    SwipeFrames(state, Renderer::OpenGl, 2160, 3840, 12);
}
void BM_Swipe12x12Software2160UiDrawn(benchmark::State& state) {
    SwipeFrames(state, Renderer::Software, 2160, 3840, 12, false);
}
void BM_Swipe12x12Software2160Whole(benchmark::State& state) {
    SwipeFrames(state, Renderer::Software, 2160, 3840, 12, true, false);
}
void BM_Swipe12x12OpenGl2160Whole(benchmark::State& state) {
    SwipeFrames(state, Renderer::OpenGl, 2160, 3840, 12, true, false);
}
void BM_Swipe12x12Software2160Copied(benchmark::State& state) {
    SwipeFrames(state, Renderer::Software, 2160, 3840, 12, true, true, false);
}
void BM_Swipe12x12OpenGl1080UiDrawn(benchmark::State& state) {
    SwipeFrames(state, Renderer::OpenGl, 1080, 1920, 12, false);
}
// The same board at every size a level may have from 3 up (fewer cells leave no pair to close).
void BM_SwipeBoardSizesSoftware1080(benchmark::State& state) {
    SwipeFrames(state, Renderer::Software, 1080, 1920, static_cast<int>(state.range(0)));
}
void BM_SwipeBoardSizesOpenGl1080(benchmark::State& state) {
    SwipeFrames(state, Renderer::OpenGl, 1080, 1920, static_cast<int>(state.range(0)));
}

#define QUARTET_SWIPE_BENCH(name) \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3)
QUARTET_SWIPE_BENCH(BM_Swipe12x12Software1080);
QUARTET_SWIPE_BENCH(BM_Swipe12x12OpenGl1080);
QUARTET_SWIPE_BENCH(BM_Swipe12x12Software2160);
QUARTET_SWIPE_BENCH(BM_Swipe12x12OpenGl2160);
QUARTET_SWIPE_BENCH(BM_Swipe12x12Software2160UiDrawn);
QUARTET_SWIPE_BENCH(BM_Swipe12x12Software2160Whole);
QUARTET_SWIPE_BENCH(BM_Swipe12x12OpenGl2160Whole);
QUARTET_SWIPE_BENCH(BM_Swipe12x12Software2160Copied);
QUARTET_SWIPE_BENCH(BM_Swipe12x12OpenGl1080UiDrawn);
QUARTET_SWIPE_BENCH(BM_SwipeBoardSizesSoftware1080)->DenseRange(3, 11, 2);
QUARTET_SWIPE_BENCH(BM_SwipeBoardSizesOpenGl1080)->DenseRange(3, 11, 2);
#undef QUARTET_SWIPE_BENCH

}  // namespace
