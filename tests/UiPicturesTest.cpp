// The UI's plates, icons and texts are copied from pictures of them once they hold still. Frame
// by frame through swipes (the score counting up), a popup opening and closing, a renderer that
// copies them must show what one that draws every shape shows, but for rounding where pictures
// blend (a picture is blended once, not shape by shape).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "FramePixels.h"
#include "app/GameScene.h"
#include "app/ScriptPlayer.h"
#include "look/GameLook.h"
#include "platform/HeadlessRunner.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/Snapshot.h"
#include "state/StoredKeys.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

std::vector<Uint32> Pixels(SDL_Renderer* renderer) { return FramePixels(renderer, kWidth, kHeight); }

}  // namespace

TEST(UiPicturesTest, UiCopiedFromPicturesLooksAsDrawnShapeByShape) {
    std::string error;
    auto copiedCanvas = engine::sdl::SoftwareCanvas::Create(kWidth, kHeight, error);
    auto drawnCanvas = engine::sdl::SoftwareCanvas::Create(kWidth, kHeight, error);
    ASSERT_TRUE(copiedCanvas && drawnCanvas) << error;
    engine::HeadlessOptions options;
    options.seed = 11;
    engine::HeadlessRunner runner(options, quartet::RegisterQuartet);
    runner.app().prefs().SetInt(quartet::keys::kFtueDone, 1);
    const std::string assets = runner.app().resources().AssetRoot();
    engine::sdl::SceneRenderer copied(copiedCanvas->renderer(), assets),
        drawn(drawnCanvas->renderer(), assets);
    drawn.SetUiPictures(false);
    quartet::look::UseGameLook(copied);
    quartet::look::UseGameLook(drawn);
    int framesCompared = 0, framesMaking = 0, uiPicturesCopied = 0, most = 0;
    std::size_t pixelsOff = 0;
    runner.app().renderer = [&](engine::App& app) {
        copied.Draw(app);
        drawn.Draw(app);
        EXPECT_EQ(drawn.LastStats().uiPicturesCopied, 0);
        ++framesCompared;
        framesMaking += copied.LastStats().uiPicturesMade > 0;
        uiPicturesCopied += copied.LastStats().uiPicturesCopied;
        const auto a = Pixels(copiedCanvas->renderer()), b = Pixels(drawnCanvas->renderer());
        for (std::size_t i = 0; i < a.size(); ++i) {
            const int d = ChannelDifference(a[i], b[i]);
            pixelsOff += d > 4;
            most = std::max(most, d);
        }
    };
    quartet::ScriptPlayer player(runner);
    player.Start();
    player.Settle();
    int step = 0;
    for (const char* text : {"R", "U", "L", "D", "tap:settings", "tap:close", "R", "U"}) {
        auto parsed = quartet::ParseScriptStep(text);
        ASSERT_TRUE(parsed) << text;
        player.Run(*parsed, step++);
        player.Settle();
        runner.StepSeconds(0.5f);
    }
    runner.app().renderer = nullptr;
    EXPECT_GT(framesCompared, 100);
    // Remade as the scores and the popup changed, and copied far more often than made.
    EXPECT_GT(framesMaking, 4);
    EXPECT_GT(uiPicturesCopied, 20 * framesMaking);
    // A stale picture (an old score, a plate where it no longer is) differs by far more, and over
    // whole shapes: here a few corner pixels of a plate differ by a few steps of 255.
    EXPECT_LE(most, 16);
    EXPECT_LT(static_cast<double>(pixelsOff) / (static_cast<double>(framesCompared) * kWidth * kHeight), 1e-4)
        << pixelsOff << " pixels over " << framesCompared << " frames";
}
