// The renderer keeps the resting jelly's pixels between frames and patches only the groups that
// changed, copying those it drew ahead while they wobbled. After a game of slides, blasts and
// spawns drawn frame by frame, the kept picture must equal one drawn from nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/GameScene.h"
#include "app/ScriptPlayer.h"
#include "app/ScriptSteps.h"
#include "look/GameLook.h"
#include "platform/HeadlessRunner.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/Snapshot.h"

namespace {

std::vector<Uint32> Pixels(SDL_Renderer* renderer, int w, int h) {
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * h);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
    return pixels;
}

}  // namespace

TEST(RestingLayerTest, APatchedPictureEqualsOneDrawnFromNothing) {
    std::string error;
    auto canvas = engine::sdl::SoftwareCanvas::Create(540, 960, error);
    ASSERT_NE(canvas, nullptr) << error;
    engine::HeadlessOptions options;
    options.seed = 3;
    engine::HeadlessRunner runner(options, quartet::RegisterQuartet);
    runner.app().prefs().SetInt("FtueDone", 1);
    engine::sdl::SceneRenderer renderer(canvas->renderer(), runner.app().resources().AssetRoot());
    quartet::look::UseGameLook(renderer);
    int patches = 0, copies = 0;
    runner.app().renderer = [&](engine::App& app) {
        renderer.Draw(app);
        patches += renderer.LastStats().restingPatched;
        copies += renderer.LastStats().restingCopied;
    };
    quartet::ScriptPlayer player(runner);
    player.Start();
    // Swipes that cut the wobbles of the last one short, then swipes whose wobbles end.
    for (const char* step : {"R", "U", "L", "D"}) player.Run(*quartet::ParseScriptStep(step), 0);
    for (const char* step : {"R", "U", "L", "D"}) {
        player.Run(*quartet::ParseScriptStep(step), 0);
        runner.StepSeconds(1);
    }
    player.Settle();
    runner.StepSeconds(1.5f);  // every wobble and flight over: all rests
    EXPECT_GT(patches, 8);     // the kept layer was patched along the way
    EXPECT_GT(copies, 0);      // with groups drawn ahead while they wobbled

    renderer.Draw(runner.app());
    auto kept = Pixels(canvas->renderer(), 540, 960);
    renderer.InvalidateLayers();
    renderer.Draw(runner.app());
    EXPECT_TRUE(renderer.LastStats().restingRedrawn);
    auto fresh = Pixels(canvas->renderer(), 540, 960);
    std::size_t differ = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) differ += kept[i] != fresh[i];
    EXPECT_EQ(differ, 0u);
}
