// UiPictures: pictures of what the UI draws again and again unchanged (panels and buttons with
// their soft drop shadows, icons, texts with theirs), each drawn once into a texture of its own
// and copied each frame while its look holds. A plate's shadow is a wide, feathered band that the
// software renderer blends triangle by triangle through a scratch surface of each triangle's
// bounding box, and a text is copied twice, scaled and tinted, through SDL's slowest blitter: at a
// phone's pixel size the HUD cost more than the whole board. Copied, each costs one blended
// rectangle at its own size.
//
// A picture is made only for a look asked for in two drawn frames in a row, so what changes
// every frame (fading in, growing, sliding) is drawn as before and costs no texture. A picture
// not asked for in a while is given back. Pictures are drawn over transparent pixels
// (Premultiplied.h).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Math.h"

namespace engine::sdl {

class KeptFrame;

class UiPictures {
public:
    explicit UiPictures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~UiPictures();
    UiPictures(const UiPictures&) = delete;
    UiPictures& operator=(const UiPictures&) = delete;

    // Draws what `paint` draws through a picture of it, into the renderer's target. `look` digests
    // everything that decides its pixels relative to `cover`, the whole-pixel window rectangle
    // that holds all it draws; `paint` draws and flushes it where it stands, moved by `shift`
    // (whole pixels). False when there is no picture of it yet: the caller draws it itself.
    using Paint = std::function<void(Vec2 shift)>;
    // While `kept` records, the copy goes to it.
    bool Draw(std::uint64_t look, const SDL_Rect& cover, const Paint& paint, KeptFrame* kept = nullptr);
    // After each drawn frame.
    void EndFrame();
    // Gives every picture back (the renderer lost its textures, or draws without them).
    void Release();

    int MadeThisFrame() const { return made_; }
    int DrawnThisFrame() const { return drawn_; }

private:
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        long lastFrame = 0;
    };
    bool Make(Picture& picture, const SDL_Rect& cover, const Paint& paint);

    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, Picture> pictures_;
    std::unordered_set<std::uint64_t> askedBefore_, askedNow_;
    std::vector<Uint32> scratch_;
    long frame_ = 0;
    int made_ = 0, drawn_ = 0;
};

}  // namespace engine::sdl
