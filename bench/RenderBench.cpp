// Drawing one frame of an 8 x 8 board in the middle of a blast (thrown pieces, a particle burst,
// a floating text, a wobbling group, the UI) at 540 x 960. Targets: at most 12 ms CPU (median)
// with SDL's single-threaded software renderer on the dummy video driver, at most 8 ms wall with
// the OpenGL renderer (Mesa's llvmpipe on the offscreen driver).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/HeadlessRunner.h"
#include "platform/sdl/DemoScene.h"
#include "platform/sdl/SceneRenderer.h"

namespace {

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_VideoQuit();
    }
};

std::unique_ptr<Window> OpenWindow(const char* driver, const char* renderDriver, Uint32 windowFlags) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderDriver);
    SDL_SetHint("SDL_VIDEODRIVER", driver);  // the dummy driver only offers itself when named
    if (SDL_VideoInit(driver) != 0) return nullptr;
    auto w = std::make_unique<Window>();
    w->window = SDL_CreateWindow("bench", 0, 0, 540, 960, SDL_WINDOW_HIDDEN | windowFlags);
    if (w->window) w->renderer = SDL_CreateRenderer(w->window, -1, 0);
    if (!w->renderer) return nullptr;
    return w;
}

void DrawMidBlast(benchmark::State& state, Window* w, bool waitForGpu) {
    if (!w) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    engine::HeadlessRunner runner({}, engine::sdl::RegisterDemoScenes);
    engine::sdl::SceneRenderer renderer(w->renderer, runner.app().resources().AssetRoot());
    runner.app().renderer = [&renderer](engine::App& a) { renderer.Draw(a); };
    runner.LoadScene("Demo");
    runner.StepSeconds(1.0f);  // 0.4 s into the blast, the slid group wobbling
    runner.app().renderer = nullptr;
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    for (auto _ : state) {
        renderer.Draw(runner.app());
        SDL_RenderPresent(w->renderer);
        if (waitForGpu) SDL_RenderReadPixels(w->renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    }
    state.counters["triangles"] = static_cast<double>(renderer.LastStats().triangles);
    state.counters["geometry_calls"] = renderer.LastStats().geometryCalls;
    state.counters["texts"] = renderer.LastStats().textDraws;
}

void BM_MidBlastFrameSoftware(benchmark::State& state) {
    auto w = OpenWindow("dummy", "software", 0);
    DrawMidBlast(state, w.get(), false);
}
BENCHMARK(BM_MidBlastFrameSoftware)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The renderer's own share: walking the scene and building the triangles, drawing nothing.
void BM_MidBlastGeometryOnly(benchmark::State& state) {
    auto w = OpenWindow("dummy", "software", 0);
    if (!w) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    engine::HeadlessRunner runner({}, engine::sdl::RegisterDemoScenes);
    engine::sdl::SceneRenderer renderer(w->renderer, runner.app().resources().AssetRoot());
    runner.app().renderer = [&renderer](engine::App& a) { renderer.Draw(a); };
    runner.LoadScene("Demo");
    runner.StepSeconds(1.0f);
    runner.app().renderer = nullptr;
    renderer.SetRasterize(false);
    for (auto _ : state) renderer.Draw(runner.app());
}
BENCHMARK(BM_MidBlastGeometryOnly)->Unit(benchmark::kMillisecond);

void BM_MidBlastFrameOpenGl(benchmark::State& state) {
    auto w = OpenWindow("offscreen", "opengl", SDL_WINDOW_OPENGL);
    DrawMidBlast(state, w.get(), true);
}
BENCHMARK(BM_MidBlastFrameOpenGl)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
