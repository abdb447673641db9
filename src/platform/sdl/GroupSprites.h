// GroupSprites: pictures of piece groups, each drawn once into a slot of one atlas texture and
// then copied, moved and stretched, wherever the group is drawn while it slides or wobbles. A
// sliding group costs one textured rectangle a frame instead of the thousand-odd triangles of its
// quarters, rims, highlights and symbols. A picture is kept while the group's look holds (its
// colors, joins, symbols and size in the window), so it is made while the group rests, a few a
// frame, before any swipe moves it.
//
// A picture is drawn over transparent pixels, which leaves its colors multiplied by their
// coverage; it is copied with a blend that takes them so where the renderer has one (OpenGL),
// else its pixels are divided back by their alpha once made (the software renderer).
//
// The software renderer stretches a blended copy through a scratch surface it makes, clears and
// frees each time, one copy after another. There the stretched pictures a frame needs are made
// with the same stretch of SDL's, at the whole-pixel size that renderer gives the copy, several
// at once on a few threads from a copy of each picture's pixels, put into a second atlas and
// copied from there unstretched: the same pixels in a fraction of the time, and no work at all
// while a group keeps its size from frame to frame. Where that renderer draws into a window, the
// second atlas is memory of ours instead, and the stretches and unstretched pictures are blended
// from it straight into the window's pixels (WindowBlend), to the bit as the renderer would.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "platform/sdl/Painters.h"

namespace engine::sdl {

class KeptFrame;

class GroupSprites {
public:
    explicit GroupSprites(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~GroupSprites();
    GroupSprites(const GroupSprites&) = delete;
    GroupSprites& operator=(const GroupSprites&) = delete;

    // The window pixels a picture holds: the group's cell with its feather and a little more.
    static SDL_Rect CoverOf(const PiecePainter::GroupPicture& picture);
    // Whether a group can be drawn from a picture: its space maps onto the window unturned.
    static bool Upright(const PiecePainter::GroupPicture& picture);

    // Makes the atlas hold `count` pictures of at most side x side pixels, keeping what it holds
    // when it already does; false when the renderer cannot draw into such a texture.
    bool Fit(int side, std::size_t count);
    // Forgets the pictures of groups no longer there.
    void KeepOnly(const PiecePainter::GroupPictures& pictures);
    bool Has(const GameObject* group, std::uint64_t look) const;
    // Draws the pictures of these groups: `paint` draws the looks of the groups it is given where
    // they stand, shifted by the batch's shift, into the renderer's target. Leaves the atlas as
    // the renderer's target.
    using Paint = std::function<void(const std::set<const GameObject*>& only, Vec2 shift)>;
    void Make(const std::vector<std::pair<const GameObject*, const PiecePainter::GroupPicture*>>& groups,
              const Paint& paint);
    // Makes the stretched copies of these groups' pictures that drawing them now needs (where the
    // renderer has no premultiplied blend), several at once.
    void Stretch(const std::vector<std::pair<const GameObject*, const PiecePainter::GroupPicture*>>& groups);
    // Copies a group's picture where and as it is drawn now, into the renderer's target (or into
    // `kept`, while it records).
    void Draw(const GameObject* group, const PiecePainter::GroupPicture& picture, KeptFrame* kept = nullptr);
    // Gives the atlas back (the next Fit makes it again).
    void Release();
    // The pictures were lost with the renderer's textures.
    void Forget() { slots_.clear(); }
    // Off: a stretched copy is left to the renderer (to compare with); from the next Fit that
    // makes the atlas.
    void KeepStretches(bool on) { keepStretches_ = on; }
    // Off: kept stretches go into a texture and are copied through the renderer even where they
    // could be blended straight into the window's pixels (to compare with); from the next Fit
    // that makes the atlas.
    void BlendDirectly(bool on) { blendDirectly_ = on; }
    // Of the last Stretch's groups: those stretched anew, and those whose stretch was still there.
    int StretchesMade() const { return stretchesMade_; }
    int StretchesReused() const { return stretchesReused_; }

private:
    struct Slot {
        int index = 0;
        std::uint64_t look = 0;
        int width = 0, height = 0;
        // The picture's rectangle in the group's own space.
        Vec2 low, high;
        // The size of its stretched copy in the second atlas (0 while there is none).
        int stretchedWidth = 0, stretchedHeight = 0;
        // Its straight colors, where stretches are kept.
        std::vector<Uint32> pixels;
    };
    SDL_Rect SlotRect(int index) const;
    int FreeSlot() const;
    // Where a picture is copied from and to as it is drawn now.
    struct Placed {
        SDL_Rect source{};
        SDL_FRect target{};
        SDL_Rect whole{};  // the target in the whole pixels the software renderer copies to
        bool stretched = false;
    };
    Placed Place(const Slot& slot, const PiecePainter::GroupPicture& picture) const;
    SDL_Rect StretchedRect(const Slot& slot, int width, int height) const;

    SDL_Renderer* renderer_;
    SDL_Texture* atlas_ = nullptr;
    SDL_Texture* stretched_ = nullptr;  // the second atlas, where the renderer has no premultiplied blend
    // Where the renderer draws into a window's own pixels, the second atlas is pixels of ours
    // instead, blended straight into the window's from there and from each picture's copy.
    bool direct_ = false;
    std::vector<Uint32> stretchedPixels_;
    int stretchedPitch_ = 0;
    bool keepStretches_ = true, blendDirectly_ = true;
    int stretchedSide_ = 0;
    int side_ = 0, columns_ = 0, capacity_ = 0;
    bool premultiplied_ = false;
    std::map<const GameObject*, Slot> slots_;
    std::vector<Uint32> pixels_;
    int stretchesMade_ = 0, stretchesReused_ = 0;
};

}  // namespace engine::sdl
