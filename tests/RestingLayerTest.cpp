// The renderer keeps the resting jelly's pixels between frames and patches only the groups that
// changed, copying those it drew ahead while they wobbled. After a game of slides, blasts and
// spawns drawn frame by frame, the kept picture must equal one drawn from nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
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

engine::HeadlessOptions SeededOptions() {
    engine::HeadlessOptions options;
    options.seed = 3;
    return options;
}

// The game screen with the tutorial done, at rest.
struct SettledGame {
    explicit SettledGame(engine::HeadlessRunner& runner) : player(runner) {
        runner.app().prefs().SetInt(quartet::keys::kFtueDone, 1);
        player.Start();
        player.Settle();
    }
    quartet::ScriptPlayer player;
};

}  // namespace

TEST(RestingLayerTest, APatchedPictureEqualsOneDrawnFromNothing) {
    std::string error;
    auto canvas = engine::sdl::SoftwareCanvas::Create(540, 960, error);
    ASSERT_NE(canvas, nullptr) << error;
    engine::HeadlessOptions options;
    options.seed = 3;
    engine::HeadlessRunner runner(options, quartet::RegisterQuartet);
    runner.app().prefs().SetInt(quartet::keys::kFtueDone, 1);
    engine::sdl::SceneRenderer renderer(canvas->renderer(), runner.app().resources().AssetRoot());
    quartet::look::UseGameLook(renderer);
    // The UI's pictures blend with rounding of their own (UiPicturesTest): the jelly's layers are
    // what is compared here.
    renderer.SetUiPictures(false);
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
    auto kept = FramePixels(canvas->renderer(), 540, 960);
    renderer.InvalidateLayers();
    renderer.Draw(runner.app());
    EXPECT_TRUE(renderer.LastStats().restingRedrawn);
    auto fresh = FramePixels(canvas->renderer(), 540, 960);
    std::size_t differ = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) differ += kept[i] != fresh[i];
    EXPECT_EQ(differ, 0u);
}

// The layer textures outlive window sizes (a window smaller than they are is drawn in a part of
// them): a window resized to larger, smaller and back shows what a fresh renderer shows at its size,
// also once the layers have been given back.
TEST(RestingLayerTest, AResizedWindowShowsWhatAFreshOneShows) {
    DummyVideo video;
    ASSERT_TRUE(video.ok) << SDL_GetError();
    engine::HeadlessRunner runner(SeededOptions(), quartet::RegisterQuartet);
    SettledGame game(runner);
    auto show = [&](SDL_Window* window, engine::sdl::SceneRenderer& renderer, int w, int h) {
        SDL_SetWindowSize(window, w, h);
        SDL_Renderer* sdl = SDL_GetRenderer(window);
        renderer.Draw(runner.app());
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(sdl, &ow, &oh);
        EXPECT_EQ(ow, w);
        EXPECT_EQ(oh, h);
        return FramePixels(sdl, w, h);
    };
    SDL_Window* window = SDL_CreateWindow("resized", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    ASSERT_NE(SDL_CreateRenderer(window, -1, 0), nullptr) << SDL_GetError();
    auto resized = std::make_unique<engine::sdl::SceneRenderer>(SDL_GetRenderer(window),
                                                                runner.app().resources().AssetRoot());
    quartet::look::UseGameLook(*resized);
    resized->SetUiPictures(false);  // as above
    // A drag (a new size every frame) keeps the layers; a while at one size gives back layers the
    // window fills less than half of, and the next frame makes them at its size.
    struct Step {
        int w, h;
        bool settle;
    };
    for (auto [w, h, settle] : {Step{540, 960, false},
                                {900, 1400, false},
                                {430, 800, false},
                                {430, 800, true},
                                {540, 960, false}}) {
        if (settle) {
            const long before = resized->LayerPixels();
            for (int f = 0; f < 60; ++f) {
                SDL_SetWindowSize(window, w + f % 2, h);
                resized->DrawIfChanged(runner.app());
            }
            EXPECT_EQ(resized->LayerPixels(), before) << "given back during a drag";
            SDL_SetWindowSize(window, w, h);
            for (int f = 0; f < 40; ++f) resized->DrawIfChanged(runner.app());
        }
        auto kept = show(window, *resized, w, h);
        SDL_Window* other = SDL_CreateWindow("fresh", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        ASSERT_NE(SDL_CreateRenderer(other, -1, 0), nullptr) << SDL_GetError();
        {
            engine::sdl::SceneRenderer fresh(SDL_GetRenderer(other), runner.app().resources().AssetRoot());
            quartet::look::UseGameLook(fresh);
            auto drawn = show(other, fresh, w, h);
            std::size_t differ = 0;
            for (std::size_t i = 0; i < kept.size(); ++i) differ += kept[i] != drawn[i];
            EXPECT_EQ(differ, 0u) << "at " << w << " x " << h;
            if (settle) {
                EXPECT_EQ(resized->LayerPixels(), fresh.LayerPixels());
            }
        }
        SDL_DestroyRenderer(SDL_GetRenderer(other));
        SDL_DestroyWindow(other);
    }
    resized.reset();
    SDL_DestroyRenderer(SDL_GetRenderer(window));
    SDL_DestroyWindow(window);
}

// A window dragged to 200 x 16000 and back along the diagonal to a wide one: each layer follows
// the window (never as tall as one size and as wide as another), and a window the game's frame
// fills only a sliver of is drawn without layers at all.
TEST(RestingLayerTest, LayersStayNearTheWindowsSizeAndGoWhenTheGameFillsASliverOfIt) {
    DummyVideo video;
    ASSERT_TRUE(video.ok) << SDL_GetError();
    engine::HeadlessRunner runner(SeededOptions(), quartet::RegisterQuartet);
    SettledGame game(runner);
    SDL_Window* window = SDL_CreateWindow("dragged", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    ASSERT_NE(SDL_CreateRenderer(window, -1, 0), nullptr) << SDL_GetError();
    {
        engine::sdl::SceneRenderer renderer(SDL_GetRenderer(window), runner.app().resources().AssetRoot());
        quartet::look::UseGameLook(renderer);
        auto drawAt = [&](int w, int h) {
            SDL_SetWindowSize(window, w, h);
            renderer.Draw(runner.app());
        };
        auto rounded = [](int v) { return static_cast<long>((v + 127) / 128 * 128); };
        drawAt(540, 960);
        EXPECT_GT(renderer.LayerPixels(), 0);
        drawAt(200, 16000);
        EXPECT_EQ(renderer.LayerPixels(), 0) << "the game fills a sliver of the window";
        long made = 0;
        for (int i = 1; i <= 20; ++i) {
            const int w = 200 + (1080 - 200) * i / 20, h = 16000 - (16000 - 1920) * i / 20;
            drawAt(w, h);
            const long window = rounded(w) * rounded(h), layers = renderer.LayerPixels();
            // The frame, letterboxed, is as wide as the window here.
            const bool sliver = 8 * static_cast<long>(w) * w * 1920 / 1080 < static_cast<long>(w) * h;
            if (sliver) {
                EXPECT_EQ(layers, 0) << w << " x " << h;
            } else {
                // Made anew for this size: at most twice it; kept through a drag: at most eight times.
                if (layers != made) {
                    EXPECT_LE(layers, 2 * window) << w << " x " << h;
                }
                EXPECT_LE(layers, 8 * window) << w << " x " << h;
            }
            made = layers;
        }
        EXPECT_GT(renderer.LayerPixels(), 0) << "a window the game fills keeps its layers";
    }
    SDL_DestroyRenderer(SDL_GetRenderer(window));
    SDL_DestroyWindow(window);
}

// The software renderer's window keeps its layers in its own pixel format, without alpha, where a
// screenshot's canvas keeps them with it: a still board must come out the same to the byte.
TEST(RestingLayerTest, TheWindowShowsAStillBoardAsAScreenshotDoes) {
    DummyVideo video;
    ASSERT_TRUE(video.ok) << SDL_GetError();
    engine::HeadlessRunner runner(SeededOptions(), quartet::RegisterQuartet);
    runner.app().prefs().SetInt(quartet::keys::kShowSymbols, 1);
    SettledGame game(runner);
    for (engine::Vec2 drag : {engine::Vec2{300, 0}, {0, 300}, {-300, 0}}) {
        runner.Drag({540, 960}, drag);
        game.player.Settle();
    }
    runner.StepSeconds(1);
    const std::string assets = runner.app().resources().AssetRoot();
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        SDL_Window* window = SDL_CreateWindow("still", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        std::string error;
        auto canvas = engine::sdl::SoftwareCanvas::Create(w, h, error);
        ASSERT_NE(canvas, nullptr) << error;
        {
            engine::sdl::SceneRenderer inWindow(renderer, assets), onCanvas(canvas->renderer(), assets);
            for (auto* scene : {&inWindow, &onCanvas}) {
                quartet::look::UseGameLook(*scene);
                scene->Draw(runner.app());
            }
            const auto shown = FramePixels(renderer, w, h), shot = FramePixels(canvas->renderer(), w, h);
            std::size_t differ = 0;
            for (std::size_t i = 0; i < shown.size(); ++i)
                differ += (shown[i] & 0xffffff) != (shot[i] & 0xffffff);
            EXPECT_EQ(differ, 0u) << "at " << w << " x " << h;
        }
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
    }
}
