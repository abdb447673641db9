// Drawing frames of the real game scene with the window's renderer. Targets: an 8 x 8 board in
// the middle of a blast (thrown pieces, particles, a floating text, pieces growing) at 540 x 960
// in at most 12 ms CPU (median) with SDL's single-threaded software renderer on the dummy video
// driver, and in at most 8 ms wall with the OpenGL renderer (Mesa's llvmpipe, offscreen driver);
// a full 6 x 6 board at 1080 x 1920 with the software renderer within a 60 fps frame.
//
// Each frame copies the resting layer (background, tray, wells, jelly at rest) and draws the rest.
// BM_MidBlast8x8Software540Redrawn draws the resting layer anew every frame (as after a resize);
// BM_Full6x6Software1080Redrawn is the worst frame a player meets on a full board: a swipe slides
// every group of a 6 x 6 board with one empty column by a cell, their wobbles end together and
// every one of them comes to rest in the same frame. Its time is that frame's CPU time; the
// counters give the swipe's worst frame and a quiet frame of the same run. ...DrawnInPlace is the
// same swipe with the groups drawn where they come to rest instead of ahead while they wobble.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BenchWindow.h"
#include "StoredGroups.h"
#include "app/GameScene.h"
#include "look/GameLook.h"
#include "platform/Format.h"
#include "platform/HeadlessRunner.h"
#include "platform/ReferenceFrame.h"
#include "platform/ScratchFolder.h"
#include "platform/sdl/SceneRenderer.h"
#include "state/StoredKeys.h"

namespace {

// A window of the reference frame's own size.
constexpr int kFrameWidth = static_cast<int>(engine::kReferenceFrame.x);
constexpr int kFrameHeight = static_cast<int>(engine::kReferenceFrame.y);

using quartet::bench::OpenWindow;
using quartet::bench::ThreadSeconds;
using quartet::bench::Window;

// A level folder of its own, removed afterwards.
class LevelFolder {
public:
    explicit LevelFolder(int boardSize) {
        std::ofstream(folder_.Path() / "Level 1.json") << "{\"boardSize\": " << boardSize
                                                       << ", \"difficultyLevels\": [{\"scoreThreshold\": 0, "
                                                          "\"colorCount\": 8, \"shapeTypes\": [1, 2, 3, 4], "
                                                          "\"shapePercents\": [25, 25, 25, 25]}]}";
    }
    std::string path() const { return folder_.Path().string(); }

private:
    engine::ScratchFolder folder_{"quartet-bench"};
};

using quartet::bench::Group;

// A busy board without a match: neighbouring cells draw from different colors (1-4 and 5-8), in
// every group shape. With `blast`, cells (2, 3) and (3, 3) share color 9 across their border.
void StoreBoard(engine::PrefStore& prefs, int n, bool full, bool blast, bool firstColumnEmpty = false) {
    prefs.SetInt(quartet::keys::kFtueDone, 1);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int base = (x + y) % 2 ? 5 : 1;
            const int a = base + (x * 3 + y) % 4, b = base + (x + y * 3 + 1) % 4,
                      c = base + (x + 2 * y + 2) % 4;
            std::string value;
            switch ((x * 7 + y * 5) % (full ? 4 : 5)) {
                case 0:
                    value = Group(a, a, a, a);
                    break;
                case 1:
                    value = Group(a, a, b, b);
                    break;
                case 2:
                    value = Group(a, b, b, a);
                    break;
                case 3:
                    value = Group(a, b, c, c);
                    break;
                default:
                    value = "";
                    break;
            }
            prefs.SetString(engine::FormatInt(x) + "," + engine::FormatInt(y), value);
        }
    if (blast) {
        prefs.SetString("2,3", Group(9, 9, 1, 1));
        prefs.SetString("3,3", Group(6, 5, 9, 9));
    }
    if (firstColumnEmpty)
        for (int y = 0; y < n; ++y) prefs.SetString("0," + engine::FormatInt(y), "");
}

struct GameFrame {
    LevelFolder levels;
    std::unique_ptr<engine::HeadlessRunner> runner;
    std::unique_ptr<engine::sdl::SceneRenderer> renderer;

    GameFrame(SDL_Renderer* sdl, int boardSize, bool full, bool blast, float seconds,
              bool firstColumnEmpty = false)
        : levels(boardSize) {
        engine::HeadlessOptions options;
        options.levelsDir = levels.path();
        runner = std::make_unique<engine::HeadlessRunner>(options, quartet::RegisterQuartet);
        StoreBoard(runner->app().prefs(), boardSize, full, blast, firstColumnEmpty);
        renderer = std::make_unique<engine::sdl::SceneRenderer>(sdl, runner->app().resources().AssetRoot());
        quartet::look::UseGameLook(*renderer);
        // Every frame is followed, as in the game; none is put out until the measured ones.
        renderer->SetRasterize(false);
        runner->app().renderer = [this](engine::App& a) { renderer->Draw(a); };
        runner->LoadScene("Game");
        runner->StepSeconds(seconds);
        runner->app().renderer = nullptr;
        renderer->SetRasterize(true);
    }
};

enum class Layer { Kept, Redrawn };

void DrawFrames(benchmark::State& state, Window* w, int boardSize, bool full, bool blast, Layer layer,
                bool waitForGpu) {
    if (!w) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    // 0.45 s in: the blast began at 0.2 s; pieces fly, particles spread, the "+N" rises.
    GameFrame frame(w->renderer, boardSize, full, blast, 0.45f);
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    for (auto _ : state) {
        if (layer == Layer::Redrawn) frame.renderer->InvalidateRestingLayer();
        frame.renderer->Draw(frame.runner->app());
        SDL_RenderPresent(w->renderer);
        if (waitForGpu) SDL_RenderReadPixels(w->renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    }
    const auto& stats = frame.renderer->LastStats();
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["geometry_calls"] = stats.geometryCalls;
    state.counters["texts"] = stats.textDraws;
    state.counters["patched"] = stats.restingPatched;
}

void BM_MidBlast8x8Software540(benchmark::State& state) {
    auto w = OpenWindow("dummy", "software", 0, 540, 960);
    DrawFrames(state, w.get(), 8, false, true, Layer::Kept, false);
}
BENCHMARK(BM_MidBlast8x8Software540)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_MidBlast8x8Software540Redrawn(benchmark::State& state) {
    auto w = OpenWindow("dummy", "software", 0, 540, 960);
    DrawFrames(state, w.get(), 8, false, true, Layer::Redrawn, false);
}
BENCHMARK(BM_MidBlast8x8Software540Redrawn)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_MidBlast8x8OpenGl540(benchmark::State& state) {
    auto w = OpenWindow("offscreen", "opengl", SDL_WINDOW_OPENGL, 540, 960);
    DrawFrames(state, w.get(), 8, false, true, Layer::Kept, true);
}
BENCHMARK(BM_MidBlast8x8OpenGl540)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Full6x6Software1080(benchmark::State& state) {
    auto w = OpenWindow("dummy", "software", 0, kFrameWidth, kFrameHeight);
    DrawFrames(state, w.get(), 6, true, false, Layer::Kept, false);
}
BENCHMARK(BM_Full6x6Software1080)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One swipe that slides every group of a full 6 x 6 board (its first column empty) one cell,
// drawn frame by frame until all rests again; each iteration is the frame in which the most
// groups came to rest (CPU time of drawing and presenting it).
void SettleFrames(benchmark::State& state, bool drawAhead) {
    auto w = OpenWindow("dummy", "software", 0, kFrameWidth, kFrameHeight);
    if (!w) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    double worst = 0, quiet = 0;
    int patched = 0, copied = 0;
    for (auto _ : state) {
        GameFrame frame(w->renderer, 6, true, false, 1.0f, true);
        engine::sdl::SceneRenderer& renderer = *frame.renderer;
        renderer.SetDrawAhead(drawAhead);
        double frameSeconds = 0, settle = 0;
        int mostPatched = -1;
        frame.runner->app().renderer = [&](engine::App& app) {
            const double start = ThreadSeconds();
            renderer.Draw(app);
            SDL_RenderPresent(w->renderer);
            frameSeconds = ThreadSeconds() - start;
        };
        frame.runner->Step();  // both layers drawn
        frame.runner->Drag({540, 960}, {-300, 0});
        double swipeWorst = 0;
        for (int i = 0; i < 120; ++i) {
            frame.runner->Step();
            swipeWorst = std::max(swipeWorst, frameSeconds);
            const auto& stats = renderer.LastStats();
            if (stats.restingPatched > mostPatched) {
                mostPatched = stats.restingPatched;
                copied = stats.restingCopied;
                settle = frameSeconds;
            }
        }
        frame.runner->Step();
        quiet = frameSeconds;
        worst = swipeWorst;
        patched = mostPatched;
        frame.runner->app().renderer = nullptr;
        state.SetIterationTime(settle);
    }
    state.counters["patched"] = patched;
    state.counters["copied"] = copied;
    state.counters["worst_frame_ms"] = worst * 1e3;
    state.counters["quiet_frame_ms"] = quiet * 1e3;
}

void BM_Full6x6Software1080Redrawn(benchmark::State& state) { SettleFrames(state, true); }
BENCHMARK(BM_Full6x6Software1080Redrawn)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(4)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Full6x6Software1080RedrawnDrawnInPlace(benchmark::State& state) { SettleFrames(state, false); }
BENCHMARK(BM_Full6x6Software1080RedrawnDrawnInPlace)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(4)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
