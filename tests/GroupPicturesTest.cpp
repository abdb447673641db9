// Sliding and wobbling groups are copied from pictures of them drawn while they rested. Frame by
// frame through swipes, a renderer that copies them must show what one that draws every shape
// shows, but for the last bits of rounding along the edges of groups stretched by a slide.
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

struct Renderers {
    std::unique_ptr<engine::sdl::SoftwareCanvas> copiedCanvas, drawnCanvas;
    std::unique_ptr<engine::sdl::SceneRenderer> copied, drawn;
};

}  // namespace

TEST(GroupPicturesTest, MovingGroupsCopiedFromPicturesLookAsDrawnShapeByShape) {
    std::string error;
    Renderers r;
    r.copiedCanvas = engine::sdl::SoftwareCanvas::Create(kWidth, kHeight, error);
    r.drawnCanvas = engine::sdl::SoftwareCanvas::Create(kWidth, kHeight, error);
    ASSERT_TRUE(r.copiedCanvas && r.drawnCanvas) << error;
    engine::HeadlessOptions options;
    options.seed = 5;
    engine::HeadlessRunner runner(options, quartet::RegisterQuartet);
    runner.app().prefs().SetInt(quartet::keys::kFtueDone, 1);
    runner.app().prefs().SetInt(quartet::keys::kShowSymbols, 1);
    const std::string assets = runner.app().resources().AssetRoot();
    r.copied = std::make_unique<engine::sdl::SceneRenderer>(r.copiedCanvas->renderer(), assets);
    r.drawn = std::make_unique<engine::sdl::SceneRenderer>(r.drawnCanvas->renderer(), assets);
    r.drawn->SetPictures(false);
    for (auto* renderer : {r.copied.get(), r.drawn.get()}) quartet::look::UseGameLook(*renderer);
    bool compare = false;
    int framesCompared = 0, picturesDrawn = 0;
    std::size_t pixelsOff = 0, pixelsFarOff = 0, pixels = 0;
    runner.app().renderer = [&](engine::App& app) {
        // The copying renderer makes its pictures in frames in which nothing changes, as a window does.
        const bool changed = r.copied->DrawIfChanged(app);
        r.drawn->Draw(app);
        if (!compare || !changed || r.copied->LastStats().picturesDrawn == 0) return;
        ++framesCompared;
        picturesDrawn += r.copied->LastStats().picturesDrawn;
        const auto a = Pixels(r.copiedCanvas->renderer()), b = Pixels(r.drawnCanvas->renderer());
        for (std::size_t i = 0; i < a.size(); ++i) {
            const int d = ChannelDifference(a[i], b[i]);
            pixelsOff += d > 24;
            pixelsFarOff += d > 96;
        }
        pixels += a.size();
    };
    quartet::ScriptPlayer player(runner);
    player.Start();
    player.Settle();
    runner.StepSeconds(1);  // the pictures are made while the board rests
    compare = true;
    for (engine::Vec2 drag : {engine::Vec2{300, 0}, {0, 300}, {-300, 0}, {0, -300}}) {
        runner.Drag({540, 960}, drag);
        player.Settle();
        runner.StepSeconds(1);
    }
    runner.app().renderer = nullptr;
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
TEST(GroupPicturesTest, KeptStretchesShowThePixelsOfTheRenderersOwnStretchedCopies) {
    std::string error;
    Renderers r;
    r.copiedCanvas = engine::sdl::SoftwareCanvas::Create(kWidth, kHeight, error);
    r.drawnCanvas = engine::sdl::SoftwareCanvas::Create(kWidth, kHeight, error);
    ASSERT_TRUE(r.copiedCanvas && r.drawnCanvas) << error;
    engine::HeadlessOptions options;
    options.seed = 5;
    engine::HeadlessRunner runner(options, quartet::RegisterQuartet);
    runner.app().prefs().SetInt(quartet::keys::kFtueDone, 1);
    runner.app().prefs().SetInt(quartet::keys::kShowSymbols, 1);
    const std::string assets = runner.app().resources().AssetRoot();
    r.copied = std::make_unique<engine::sdl::SceneRenderer>(r.copiedCanvas->renderer(), assets);
    r.drawn = std::make_unique<engine::sdl::SceneRenderer>(r.drawnCanvas->renderer(), assets);
    r.drawn->SetKeptStretches(false);
    for (auto* renderer : {r.copied.get(), r.drawn.get()}) quartet::look::UseGameLook(*renderer);
    int stretchesMade = 0, stretchesReused = 0, framesDiffering = 0;
    bool compare = false;
    runner.app().renderer = [&](engine::App& app) {
        const bool changed = r.copied->DrawIfChanged(app);
        const bool also = r.drawn->DrawIfChanged(app);
        ASSERT_EQ(changed, also);
        if (!compare || !changed) return;
        stretchesMade += r.copied->LastStats().stretchesMade;
        stretchesReused += r.copied->LastStats().stretchesReused;
        EXPECT_EQ(r.drawn->LastStats().stretchesMade + r.drawn->LastStats().stretchesReused, 0);
        framesDiffering += Pixels(r.copiedCanvas->renderer()) != Pixels(r.drawnCanvas->renderer());
    };
    quartet::ScriptPlayer player(runner);
    player.Start();
    player.Settle();
    runner.StepSeconds(1);
    compare = true;
    for (engine::Vec2 drag : {engine::Vec2{300, 0}, {0, 300}, {-300, 0}, {0, -300}}) {
        runner.Drag({540, 960}, drag);
        player.Settle();
        runner.StepSeconds(1);
    }
    runner.app().renderer = nullptr;
    EXPECT_EQ(framesDiffering, 0);
    EXPECT_GT(stretchesMade, 40);
    EXPECT_GT(stretchesReused, 40);
}
