// Where the output keeps its pixels between presents, each frame is drawn only where it differs
// from the last. Frame by frame through swipes, their chains and a popup opened and closed, such
// an output must show what one drawn whole every frame shows, while drawing far less of it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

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

int ChannelDifference(Uint32 a, Uint32 b) {
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most,
                        std::abs(static_cast<int>(a >> shift & 0xff) - static_cast<int>(b >> shift & 0xff)));
    return most;
}

std::vector<Uint32> Pixels(SDL_Renderer* renderer) {
    std::vector<Uint32> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4);
    return pixels;
}

}  // namespace

TEST(KeptFrameTest, FramesDrawnWhereTheyChangedLookAsFramesDrawnWhole) {
    std::string error;
    // A software canvas keeps its pixels from frame to frame, as the page's canvas does.
    auto keptCanvas = engine::sdl::SoftwareCanvas::Create(kWidth, kHeight, error);
    auto wholeCanvas = engine::sdl::SoftwareCanvas::Create(kWidth, kHeight, error);
    ASSERT_TRUE(keptCanvas && wholeCanvas) << error;
    engine::HeadlessOptions options;
    options.seed = 7;
    engine::HeadlessRunner runner(options, quartet::RegisterQuartet);
    runner.app().prefs().SetInt(quartet::keys::kFtueDone, 1);
    const std::string assets = runner.app().resources().AssetRoot();
    engine::sdl::SceneRenderer kept(keptCanvas->renderer(), assets), whole(wholeCanvas->renderer(), assets);
    kept.KeepFrames(true);
    for (auto* renderer : {&kept, &whole}) quartet::look::UseGameLook(*renderer);
    int framesCompared = 0, partFrames = 0;
    double shareDrawn = 0;
    // The pixels of the worst frame that differ by more than 24 and by more than 96 of 255.
    std::size_t worstOff = 0, worstFarOff = 0;
    runner.app().renderer = [&](engine::App& app) {
        if (!kept.DrawIfChanged(app)) return;
        whole.Draw(app);
        ++framesCompared;
        shareDrawn += kept.LastStats().drawnShare;
        partFrames += kept.LastStats().drawnShare < 0.5f;
        const auto a = Pixels(keptCanvas->renderer()), b = Pixels(wholeCanvas->renderer());
        std::size_t off = 0, farOff = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const int d = ChannelDifference(a[i], b[i]);
            off += d > 24;
            farOff += d > 96;
        }
        worstOff = std::max(worstOff, off);
        worstFarOff = std::max(worstFarOff, farOff);
    };
    quartet::ScriptPlayer player(runner);
    player.Start();
    player.Settle();
    runner.StepSeconds(1);
    int index = 0;
    for (const char* step :
         {"L", "D", "R", "U", "L", "D", "tap:settings", "wait:1", "tap:close", "wait:1", "R"}) {
        auto parsed = quartet::ParseScriptStep(step);
        ASSERT_TRUE(parsed.ok()) << step;
        player.Run(parsed.value(), index++);
        player.Settle();
        runner.StepSeconds(0.5f);
    }
    runner.app().renderer = nullptr;
    EXPECT_GT(framesCompared, 100);
    // What was left from an earlier frame would differ by far. The software renderer samples a
    // scaled copy cut by the clip a little differently (the page's WebGL does not): a few edge
    // pixels of a floating text differ by less.
    EXPECT_EQ(worstFarOff, 0u);
    EXPECT_LT(worstOff, static_cast<std::size_t>(kWidth * kHeight / 2000)) << worstOff << " pixels";
    // Most frames of a game draw only a part of the window.
    EXPECT_GT(partFrames, framesCompared / 2);
    EXPECT_LT(shareDrawn / framesCompared, 0.6);
}
