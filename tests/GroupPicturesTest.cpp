// Sliding and wobbling groups are copied from pictures of them drawn while they rested. Frame by
// frame through swipes, a renderer that copies them must show what one that draws every shape
// shows, but for the last bits of rounding along the edges of groups stretched by a slide.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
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

// One game drawn by two renderers on two software canvases: `copied` as the window draws it,
// `drawn` with one way of copying turned off by the test.
class GroupPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        copiedCanvas = engine::sdl::SoftwareCanvas::Create(kWidth, kHeight, error);
        drawnCanvas = engine::sdl::SoftwareCanvas::Create(kWidth, kHeight, error);
        ASSERT_TRUE(copiedCanvas && drawnCanvas) << error;
        engine::HeadlessOptions options;
        options.seed = 5;
        runner = std::make_unique<engine::HeadlessRunner>(options, quartet::RegisterQuartet);
        runner->app().prefs().SetInt(quartet::keys::kFtueDone, 1);
        runner->app().prefs().SetInt(quartet::keys::kShowSymbols, 1);
        const std::string assets = runner->app().resources().AssetRoot();
        copied = std::make_unique<engine::sdl::SceneRenderer>(copiedCanvas->renderer(), assets);
        drawn = std::make_unique<engine::sdl::SceneRenderer>(drawnCanvas->renderer(), assets);
        for (auto* renderer : {copied.get(), drawn.get()}) quartet::look::UseGameLook(*renderer);
    }

    // Lets the board rest a second (the pictures are made while it rests), then swipes right,
    // down, left and up, each settled and rested; `comparing` is true from the first swipe on.
    void PlayFourSwipes() {
        quartet::ScriptPlayer player(*runner);
        player.Start();
        player.Settle();
        runner->StepSeconds(1);
        comparing = true;
        for (engine::Vec2 drag : {engine::Vec2{300, 0}, {0, 300}, {-300, 0}, {0, -300}}) {
            runner->Drag({540, 960}, drag);
            player.Settle();
            runner->StepSeconds(1);
        }
        runner->app().renderer = nullptr;
    }

    std::unique_ptr<engine::sdl::SoftwareCanvas> copiedCanvas, drawnCanvas;
    std::unique_ptr<engine::HeadlessRunner> runner;
    std::unique_ptr<engine::sdl::SceneRenderer> copied, drawn;
    bool comparing = false;
};

TEST_F(GroupPicturesTest, MovingGroupsCopiedFromPicturesLookAsDrawnShapeByShape) {
    drawn->SetPictures(false);
    int framesCompared = 0, picturesDrawn = 0;
    std::size_t pixelsOff = 0, pixelsFarOff = 0, pixels = 0;
    runner->app().renderer = [&](engine::App& app) {
        // The copying renderer makes its pictures in frames in which nothing changes, as a window does.
        const bool changed = copied->DrawIfChanged(app);
        drawn->Draw(app);
        if (!comparing || !changed || copied->LastStats().picturesDrawn == 0) return;
        ++framesCompared;
        picturesDrawn += copied->LastStats().picturesDrawn;
        const auto a = Pixels(copiedCanvas->renderer()), b = Pixels(drawnCanvas->renderer());
        for (std::size_t i = 0; i < a.size(); ++i) {
            const int d = ChannelDifference(a[i], b[i]);
            pixelsOff += d > 24;
            pixelsFarOff += d > 96;
        }
        pixels += a.size();
    };
    PlayFourSwipes();
    EXPECT_GT(framesCompared, 20);
    EXPECT_GT(picturesDrawn, 40);
    // Only edges differ, and those but little: the stretch is copied nearest-pixel where the
    // shapes are filled at its exact size.
    EXPECT_LT(static_cast<double>(pixelsOff) / static_cast<double>(pixels), 0.006)
        << pixelsOff << " of " << pixels;
    EXPECT_LT(static_cast<double>(pixelsFarOff) / static_cast<double>(pixels), 0.0015)
        << pixelsFarOff << " of " << pixels;
}

// Where the renderer stretches a blended copy itself (the software renderer), a stretched group
// is copied from a stretch of its picture kept in a second atlas: frame by frame through slides
// and wobbles the pixels must be those of the renderer's own stretched copies, and the stretches
// must be reused while a group keeps its size.
TEST_F(GroupPicturesTest, KeptStretchesShowThePixelsOfTheRenderersOwnStretchedCopies) {
    drawn->SetKeptStretches(false);
    int stretchesMade = 0, stretchesReused = 0, framesDiffering = 0;
    runner->app().renderer = [&](engine::App& app) {
        const bool changed = copied->DrawIfChanged(app);
        const bool also = drawn->DrawIfChanged(app);
        ASSERT_EQ(changed, also);
        if (!comparing || !changed) return;
        stretchesMade += copied->LastStats().stretchesMade;
        stretchesReused += copied->LastStats().stretchesReused;
        EXPECT_EQ(drawn->LastStats().stretchesMade + drawn->LastStats().stretchesReused, 0);
        framesDiffering += Pixels(copiedCanvas->renderer()) != Pixels(drawnCanvas->renderer());
    };
    PlayFourSwipes();
    EXPECT_EQ(framesDiffering, 0);
    EXPECT_GT(stretchesMade, 40);
    EXPECT_GT(stretchesReused, 40);
}
