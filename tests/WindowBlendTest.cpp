// Pictures blended straight into the software renderer's window must come out as SDL's own
// blended copy would leave them, to the bit: every alpha over every pair of channel values, inside
// the renderer's clip rectangle only, and frame by frame through swipes of a whole game.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "DummyVideo.h"
#include "FramePixels.h"
#include "app/GameScene.h"
#include "app/ScriptPlayer.h"
#include "look/GameLook.h"
#include "platform/HeadlessRunner.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/WindowBlend.h"
#include "state/StoredKeys.h"

namespace {

// 257 wide, so that the last pixel of a row is left over from blocks of four.
constexpr int kSide = 256, kWide = 257;

// Row y, column x: every source value over every destination value in each channel, the three
// channels in different orders, and a destination alpha byte that varies too.
Uint32 Source(Uint32 alpha, int x, int y) {
    return alpha << 24 | Uint32(x & 0xff) << 16 | Uint32(y) << 8 | Uint32((x + 5 * y) & 0xff);
}
Uint32 Destination(int x, int y) {
    return Uint32((3 * x + y) & 0xff) << 24 | Uint32(y) << 16 | Uint32(x & 0xff) << 8 |
           Uint32((7 * x + y) & 0xff);
}

}  // namespace

// Untinted and tinted as the renderer tints texts and their shadows (SDL blends those two
// another way).
TEST(WindowBlendTest, EveryAlphaOverEveryPairOfChannelsBlendsAsSdlBlitsIt) {
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, kWide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, kWide, kSide, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(from && to) << SDL_GetError();
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
    const std::size_t n = std::size_t{kWide} * kSide;
    std::vector<Uint32> source(n), start(n), fast(n), slow(n);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kWide; ++x) start[std::size_t(y) * kWide + x] = Destination(x, y);
    const engine::sdl::Tint tints[] = {
        {}, {20, 8, 40, 89}, {255, 255, 255, 89}, {20, 8, 40, 255}, {7, 130, 254, 1}};
    for (const engine::sdl::Tint& tint : tints) {
        SDL_SetSurfaceColorMod(from, tint.r, tint.g, tint.b);
        SDL_SetSurfaceAlphaMod(from, tint.a);
        int alphasDiffering = 0;
        for (Uint32 alpha = 0; alpha < 256; ++alpha) {
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kWide; ++x) {
                    source[std::size_t(y) * kWide + x] = Source(alpha, x, y);
                    static_cast<Uint32*>(from->pixels)[y * from->pitch / 4 + x] = Source(alpha, x, y);
                    static_cast<Uint32*>(to->pixels)[y * to->pitch / 4 + x] = Destination(x, y);
                }
            ASSERT_EQ(SDL_BlitSurface(from, nullptr, to, nullptr), 0) << SDL_GetError();
            fast = start;
            slow = start;
            engine::sdl::BlendPixels(source.data(), kWide, fast.data(), kWide, kWide, kSide, tint);
            engine::sdl::BlendPixelsOneByOne(source.data(), kWide, slow.data(), kWide, kWide, kSide, tint);
            bool same = true;
            for (int y = 0; y < kSide && same; ++y)
                for (int x = 0; x < kWide && same; ++x) {
                    const Uint32 sdl = static_cast<const Uint32*>(to->pixels)[y * to->pitch / 4 + x];
                    const std::size_t i = std::size_t(y) * kWide + x;
                    same = fast[i] == sdl && slow[i] == sdl;
                    EXPECT_EQ(fast[i], sdl)
                        << "alpha " << alpha << " at " << x << ", " << y << " tint " << int(tint.r) << ","
                        << int(tint.g) << "," << int(tint.b) << "," << int(tint.a);
                    EXPECT_EQ(slow[i], sdl) << "alpha " << alpha << " at " << x << ", " << y;
                }
            alphasDiffering += !same;
        }
        EXPECT_EQ(alphasDiffering, 0);
    }
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
}

TEST(WindowBlendTest, APictureBlendedIntoTheWindowEqualsTheRenderersCopyInsideItsClip) {
    DummyVideo video;
    ASSERT_TRUE(video.ok) << SDL_GetError();
    constexpr int kW = 64, kH = 48;
    WindowPair pair(kW, kH);
    ASSERT_TRUE(pair.ok()) << SDL_GetError();
    auto& renderers = pair.renderers;
    ASSERT_TRUE(engine::sdl::CanBlendIntoWindow(renderers[0]));
    // A picture with clear, opaque and translucent pixels, over a background filled before it.
    constexpr int kPw = 30, kPh = 21;
    std::vector<Uint32> picture(std::size_t{kPw} * kPh);
    for (int y = 0; y < kPh; ++y)
        for (int x = 0; x < kPw; ++x)
            picture[std::size_t(y) * kPw + x] =
                Source(Uint32((x * 37 + y * 11) % 3 == 0 ? 255 : x * 9), x * 8, y * 12);
    const SDL_Rect target{-5, 20, kPw, kPh}, clip{0, 24, 20, 10};
    SDL_Texture* texture =
        SDL_CreateTexture(renderers[1], SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPw, kPh);
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    SDL_UpdateTexture(texture, nullptr, picture.data(), kPw * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    for (SDL_Renderer* r : renderers) {
        SDL_SetRenderDrawColor(r, 90, 40, 160, 255);
        SDL_RenderClear(r);
        SDL_RenderSetClipRect(r, &clip);
    }
    EXPECT_TRUE(engine::sdl::BlendIntoWindow(renderers[0], picture.data(), kPw, target));
    SDL_RenderCopy(renderers[1], texture, nullptr, &target);
    int inside = 0;
    const auto blended = FramePixels(renderers[0], kW, kH), copied = FramePixels(renderers[1], kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const std::size_t i = std::size_t(y) * kW + x;
            EXPECT_EQ(blended[i], copied[i]) << x << ", " << y;
            inside += blended[i] != 0xff5a28a0u;
        }
    EXPECT_GT(inside, 100);  // the picture was drawn
    // Into a texture it cannot.
    SDL_Texture* layer =
        SDL_CreateTexture(renderers[0], SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, kW, kH);
    ASSERT_EQ(SDL_SetRenderTarget(renderers[0], layer), 0) << SDL_GetError();
    EXPECT_FALSE(engine::sdl::BlendIntoWindow(renderers[0], picture.data(), kPw, target));
    SDL_SetRenderTarget(renderers[0], nullptr);
    SDL_DestroyTexture(layer);
    SDL_DestroyTexture(texture);
}

// Two kept windows follow one game: one blends its sliding and wobbling groups straight into its
// pixels, the other copies the same stretches through the renderer.
TEST(WindowBlendTest, AWindowBlendingItsMovingGroupsShowsWhatTheRenderersCopiesShow) {
    DummyVideo video;
    ASSERT_TRUE(video.ok) << SDL_GetError();
    constexpr int kW = 540, kH = 960;
    WindowPair pair(kW, kH);
    ASSERT_TRUE(pair.ok()) << SDL_GetError();
    auto& outputs = pair.renderers;
    engine::HeadlessOptions options;
    options.seed = 5;
    {
        engine::HeadlessRunner runner(options, quartet::RegisterQuartet);
        runner.app().prefs().SetInt(quartet::keys::kFtueDone, 1);
        runner.app().prefs().SetInt(quartet::keys::kShowSymbols, 1);
        const std::string assets = runner.app().resources().AssetRoot();
        engine::sdl::SceneRenderer blended(outputs[0], assets), copied(outputs[1], assets);
        copied.SetDirectBlend(false);
        for (auto* renderer : {&blended, &copied}) {
            quartet::look::UseGameLook(*renderer);
            renderer->KeepFrames(true);
        }
        int frames = 0, framesDiffering = 0, pictures = 0;
        runner.app().renderer = [&](engine::App& app) {
            const bool changed = blended.DrawIfChanged(app), also = copied.DrawIfChanged(app);
            ASSERT_EQ(changed, also);
            if (!changed) return;
            blended.Present();
            copied.Present();
            ++frames;
            pictures += blended.LastStats().picturesDrawn;
            framesDiffering += FramePixels(outputs[0], kW, kH) != FramePixels(outputs[1], kW, kH);
        };
        quartet::ScriptPlayer player(runner);
        player.Start();
        player.Settle();
        runner.StepSeconds(1);
        for (engine::Vec2 drag : {engine::Vec2{300, 0}, {0, 300}, {-300, 0}}) {
            runner.Drag({540, 960}, drag);
            player.Settle();
            runner.StepSeconds(0.5);
        }
        runner.app().renderer = nullptr;
        EXPECT_EQ(framesDiffering, 0) << "of " << frames;
        EXPECT_GT(pictures, 40);
    }
}
