// Where the output keeps its pixels between presents, each frame is drawn only where it differs
// from the last. Frame by frame through swipes, their chains and a popup opened and closed, such
// an output must show what one drawn whole every frame shows, while drawing far less of it.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DummyVideo.h"
#include "FramePixels.h"
#include "app/GameScene.h"
#include "app/ScriptPlayer.h"
#include "app/ScriptSteps.h"
#include "look/GameLook.h"
#include "platform/HeadlessRunner.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/Snapshot.h"
#include "state/StoredKeys.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

// How a game played frame by frame on a kept output compared with one drawn whole every frame.
struct Comparison {
    int framesCompared = 0, partFrames = 0;
    double shareDrawn = 0;
    // The pixels of the worst frame that differ at all, by more than 24 and by more than 96 of 255.
    std::size_t worstAnyOff = 0, worstOff = 0, worstFarOff = 0;
};

// Plays swipes, their chains and SETTINGS opened and closed, drawing each frame onto `keptOutput`
// where it changed (and presenting it as the game's window does) and whole onto `wholeOutput`, or
// a canvas.
Comparison PlayKeptBesideWhole(SDL_Renderer* keptOutput, const std::vector<const char*>& steps,
                               SDL_Renderer* wholeOutput = nullptr) {
    Comparison c;
    std::string error;
    std::unique_ptr<engine::sdl::SoftwareCanvas> wholeCanvas;
    if (!wholeOutput) {
        wholeCanvas = engine::sdl::SoftwareCanvas::Create(kWidth, kHeight, error);
        EXPECT_TRUE(wholeCanvas) << error;
        if (!wholeCanvas) return c;
        wholeOutput = wholeCanvas->renderer();
    }
    engine::HeadlessOptions options;
    options.seed = 7;
    engine::HeadlessRunner runner(options, quartet::RegisterQuartet);
    runner.app().prefs().SetInt(quartet::keys::kFtueDone, 1);
    const std::string assets = runner.app().resources().AssetRoot();
    engine::sdl::SceneRenderer kept(keptOutput, assets), whole(wholeOutput, assets);
    kept.KeepFrames(true);
    for (auto* renderer : {&kept, &whole}) quartet::look::UseGameLook(*renderer);
    runner.app().renderer = [&](engine::App& app) {
        if (!kept.DrawIfChanged(app)) return;
        kept.Present();
        whole.Draw(app);
        ++c.framesCompared;
        c.shareDrawn += kept.LastStats().drawnShare;
        c.partFrames += kept.LastStats().drawnShare < 0.5f;
        const auto a = FramePixels(keptOutput, kWidth, kHeight),
                   b = FramePixels(wholeOutput, kWidth, kHeight);
        std::size_t anyOff = 0, off = 0, farOff = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const int d = ChannelDifference(a[i], b[i]);
            anyOff += d > 0;
            off += d > 24;
            farOff += d > 96;
        }
        c.worstAnyOff = std::max(c.worstAnyOff, anyOff);
        c.worstOff = std::max(c.worstOff, off);
        c.worstFarOff = std::max(c.worstFarOff, farOff);
    };
    quartet::ScriptPlayer player(runner);
    player.Start();
    player.Settle();
    runner.StepSeconds(1);
    int index = 0;
    for (const char* step : steps) {
        auto parsed = quartet::ParseScriptStep(step);
        EXPECT_TRUE(parsed.ok()) << step;
        if (!parsed.ok()) break;
        player.Run(parsed.value(), index++);
        player.Settle();
        runner.StepSeconds(0.5f);
    }
    runner.app().renderer = nullptr;
    return c;
}

void ExpectKeptLooksWhole(const Comparison& c, int leastFrames) {
    EXPECT_GT(c.framesCompared, leastFrames);
    // What was left from an earlier frame would differ by far. The software renderer samples a
    // scaled copy cut by the clip a little differently (the page's WebGL does not): a few edge
    // pixels of a floating text differ by less.
    EXPECT_EQ(c.worstFarOff, 0u);
    EXPECT_LT(c.worstOff, static_cast<std::size_t>(kWidth * kHeight / 2000)) << c.worstOff << " pixels";
    // Most frames of a game draw only a part of the window.
    EXPECT_GT(c.partFrames, c.framesCompared / 2);
    EXPECT_LT(c.shareDrawn / c.framesCompared, 0.6);
}

}  // namespace

TEST(KeptFrameTest, FramesDrawnWhereTheyChangedLookAsFramesDrawnWhole) {
    std::string error;
    // A software canvas keeps its pixels from frame to frame, as the page's canvas does.
    auto keptCanvas = engine::sdl::SoftwareCanvas::Create(kWidth, kHeight, error);
    ASSERT_TRUE(keptCanvas) << error;
    ExpectKeptLooksWhole(
        PlayKeptBesideWhole(keptCanvas->renderer(), {"L", "D", "R", "U", "L", "D", "tap:settings", "wait:1",
                                                     "tap:close", "wait:1", "R"}),
        100);
}

// The software renderer's window keeps what it presented, and each present sends only the parts
// of it that the frame changed.
TEST(KeptFrameTest, TheSoftwareWindowShowsFramesDrawnWhereTheyChanged) {
    DummyVideo video;
    ASSERT_TRUE(video.ok) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("kept", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    EXPECT_TRUE(engine::sdl::SceneRenderer::OutputKeepsPixels(renderer));
    ExpectKeptLooksWhole(
        PlayKeptBesideWhole(renderer, {"L", "D", "tap:settings", "wait:1", "tap:close", "R"}), 50);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

namespace {

// SDL's offscreen video driver, whose OpenGL windows Mesa's llvmpipe draws where there is no GPU,
// for as long as the object lasts.
struct OffscreenVideo : TestVideo {
    OffscreenVideo() : TestVideo("offscreen", "opengl") {}
};

// The OpenGL driver is unloaded as the video quits, and what it still holds then would read as
// leaks to the leak checker: the libraries loaded for the windows stay loaded to the end.
void KeepLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace

// Where OpenGL draws on the CPU, its back buffer keeps what the last frame left there, so the
// window keeps its frames as the software renderer's does. Beside a window of the same renderer
// drawn whole every frame, the same to the byte.
TEST(KeptFrameTest, AnOpenGlWindowDrawnOnTheCpuShowsFramesDrawnWhereTheyChanged) {
    OffscreenVideo video;
    if (!video.ok) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
    WindowPair pair(kWidth, kHeight, SDL_WINDOW_OPENGL);
    KeepLoadedLibraries();
    // The kept window's context is the current one, made last.
    SDL_Renderer *whole = pair.renderers[0], *kept = pair.renderers[1];
    const bool keeps = pair.ok() && engine::sdl::SceneRenderer::OutputKeepsPixels(kept);
    if (keeps) {
        const Comparison c =
            PlayKeptBesideWhole(kept, {"L", "D", "tap:settings", "wait:1", "tap:close", "R"}, whole);
        ExpectKeptLooksWhole(c, 50);
        EXPECT_EQ(c.worstAnyOff, 0u);
    }
    if (!keeps) GTEST_SKIP() << "no OpenGL here that keeps its back buffer: " << SDL_GetError();
}
