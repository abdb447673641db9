// Pictures of piece groups in one atlas texture.
#include "platform/sdl/GroupSprites.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/sdl/KeptFrame.h"
#include "platform/sdl/Premultiplied.h"
#include "platform/sdl/StretchAll.h"
#include "platform/sdl/TargetTexture.h"
#include "platform/sdl/WindowBlend.h"

namespace engine::sdl {

namespace {

// Around the cell: its feather and a pixel of rounding.
constexpr float kMargin = 2;
// Transparent pixels between slots, so that a filtered copy never reads a neighbour's.
constexpr int kPadding = 2;
// A wobble squashes or stretches a group by at most 18 %.
constexpr float kMostStretch = 1.2f;

}  // namespace

// Release hands the renderer its textures back, so the renderer must outlive this object.
GroupSprites::~GroupSprites() { Release(); }

// Rounds outwards, so no partly covered pixel is lost: a group from 10.3 to 50.6 covers 8 to 53, a
// width of 45.
SDL_Rect GroupSprites::CoverOf(const PiecePainter::GroupPicture& picture) {
    const PiecePainter::RestingGroup& g = picture.rest;
    const int x0 = static_cast<int>(std::floor(g.x0 - kMargin)),
              y0 = static_cast<int>(std::floor(g.y0 - kMargin));
    const int x1 = static_cast<int>(std::ceil(g.x1 + kMargin)),
              y1 = static_cast<int>(std::ceil(g.y1 + kMargin));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Checks the frame the picture is made with and the one it is drawn with, since Make inverts the
// first and Place maps through the second, both as plain scales along the axes. With unitX.x at
// 40, a unitX.y of 0.03 passes and 0.05 fails. Scales near zero fail because Make divides by them;
// negative ones pass, and Place sorts the corners.
bool GroupSprites::Upright(const PiecePainter::GroupPicture& picture) {
    constexpr float kTurned = 1e-3f;
    for (const PiecePainter::GroupFrame* f : {&picture.at, &picture.drawn})
        if (std::fabs(f->unitX.y) > kTurned * std::fabs(f->unitX.x) ||
            std::fabs(f->unitY.x) > kTurned * std::fabs(f->unitY.y) || std::fabs(f->unitX.x) < 1e-3f ||
            std::fabs(f->unitY.y) < 1e-3f)
            return false;
    return true;
}

// A remade atlas starts with no pictures, so after a call that did not keep the old one every
// group has to go through Make again. On false there is no atlas, and Make and Draw return at
// once.
bool GroupSprites::Fit(int side, std::size_t count) {
    side += kPadding;
    // Room for a board's worth of new groups besides; made again when the pictures outgrow their
    // slots or shrink to less than half of them (a window made much smaller).
    const bool fits = atlas_ && side <= side_ && 2 * side > side_ && static_cast<int>(count) <= capacity_;
    if (fits) return true;
    Release();
    // For 40 pictures this asks for 58 slots, which gives 8 columns and 8 rows; capacity_ then
    // counts all 64 slots of that grid.
    const int capacity = static_cast<int>(count + count / 4 + 8);
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(capacity))));
    const int rows = (capacity + columns - 1) / columns;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 &&
        (columns * side > info.max_texture_width || rows * side > info.max_texture_height))
        return false;
    atlas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, columns * side,
                               rows * side);
    if (!atlas_) return false;
    // The result decides the rest of the path: when false, Make divides the pixels by their alpha
    // and Place may ask for a stretched copy.
    premultiplied_ = UsePremultipliedBlend(atlas_);
    SDL_SetTextureScaleMode(atlas_, SDL_ScaleModeLinear);
    side_ = side;
    columns_ = columns;
    capacity_ = columns * rows;
    // Only the software renderer hands out a texture's own pixels to write the stretches into.
    const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // A slot side of 62 gives cells of 75 in the second atlas, on the same grid of columns and
    // rows, so one slot index serves both.
    if (software && !premultiplied_ && keepStretches_) {
        // Made with the atlas, in a frame that makes pictures, not in the first that moves them.
        stretchedSide_ = static_cast<int>(std::ceil(static_cast<float>(side) * kMostStretch));
        const int w = columns * stretchedSide_, h = rows * stretchedSide_;
        direct_ = blendDirectly_ && CanBlendIntoWindow(renderer_);
        if (direct_) {
            stretchedPixels_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
            stretchedPitch_ = w;
        } else {
            // If this fails, stretched_ stays null, Stretch does nothing and Draw lets the
            // renderer scale from the first atlas.
            stretched_ =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
            if (stretched_) SDL_SetTextureBlendMode(stretched_, SDL_BLENDMODE_BLEND);
        }
    }
    return true;
}

void GroupSprites::Release() {
    DestroyTargetTexture(renderer_, atlas_);
    DestroyTargetTexture(renderer_, stretched_);
    atlas_ = stretched_ = nullptr;
    direct_ = false;
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<Uint32>().swap(stretchedPixels_);
    side_ = columns_ = capacity_ = stretchedSide_ = stretchedPitch_ = 0;
    slots_.clear();
}

// Erasing a slot frees its index for FreeSlot; the old pixels stay in the atlas until Make clears
// them for the next picture.
void GroupSprites::KeepOnly(const PiecePainter::GroupPictures& pictures) {
    for (auto it = slots_.begin(); it != slots_.end();)
        it = pictures.count(it->first) ? std::next(it) : slots_.erase(it);
}

// Draw does not compare looks, so it is this check that tells a current picture from an outdated
// one. Make draws an outdated one again in the same slot.
bool GroupSprites::Has(const GameObject* group, std::uint64_t look) const {
    auto it = slots_.find(group);
    return it != slots_.end() && it->second.look == look;
}

// With 8 columns and a side of 62, index 10 lies at (124, 62) and is 60 pixels square, the padding
// left off on the right and below.
SDL_Rect GroupSprites::SlotRect(int index) const {
    return {(index % columns_) * side_, (index / columns_) * side_, side_ - kPadding, side_ - kPadding};
}

// Gives the lowest index no group holds, or -1 when all are taken. Indices held in slots_ must
// stay below capacity_, which holds because Release clears both together.
int GroupSprites::FreeSlot() const {
    std::vector<bool> used(static_cast<std::size_t>(capacity_), false);
    for (const auto& [group, slot] : slots_) used[static_cast<std::size_t>(slot.index)] = true;
    for (int i = 0; i < capacity_; ++i)
        if (!used[static_cast<std::size_t>(i)]) return i;
    return -1;
}

void GroupSprites::Make(
    const std::vector<std::pair<const GameObject*, const PiecePainter::GroupPicture*>>& groups,
    const Paint& paint) {
    // An empty list returns before the target is changed; otherwise the caller has to set its own
    // target again afterwards.
    if (!atlas_ || groups.empty() || SDL_SetRenderTarget(renderer_, atlas_) != 0) return;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(renderer_, &mode);
    for (const auto& [group, picture] : groups) {
        auto known = slots_.find(group);
        const int index = known != slots_.end() ? known->second.index : FreeSlot();
        // With the atlas full the rest of the batch is left unmade. The blend mode is already back
        // to the caller's at this point.
        if (index < 0) return;
        const SDL_Rect slot = SlotRect(index);
        const SDL_Rect cover = CoverOf(*picture);
        // A picture larger than its slot would spill into its neighbours. The group keeps whatever
        // slot it had before.
        if (cover.w > slot.w || cover.h > slot.h) continue;
        // Without blending, the fill writes transparent pixels over the old picture; blended, a
        // fill of alpha 0 would leave it there. The mode is put back before paint runs.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderFillRect(renderer_, &slot);
        SDL_SetRenderDrawBlendMode(renderer_, mode);
        // The shift carries the cover's corner onto the slot's: a cover at (8, 20) and a slot at
        // (124, 62) give (116, 42).
        paint({group}, {static_cast<float>(slot.x - cover.x), static_cast<float>(slot.y - cover.y)});
        if (!premultiplied_) Unpremultiply(renderer_, atlas_, {slot.x, slot.y, cover.w, cover.h}, pixels_);
        // The picture's corners in the group's space, through the map it was drawn with.
        const PiecePainter::GroupFrame& at = picture->at;
        // The inverse of a map without rotation, so the picture must have passed Upright.
        auto toGroup = [&at](float x, float y) {
            return Vec2{(x - at.origin.x) / at.unitX.x, (y - at.origin.y) / at.unitY.y};
        };
        const float x0 = static_cast<float>(cover.x), y0 = static_cast<float>(cover.y);
        // A fresh Slot has a stretched size of 0, so a stretch made from the previous picture is
        // not taken for one of this picture.
        Slot made;
        made.index = index;
        made.look = picture->look;
        made.width = cover.w;
        made.height = cover.h;
        made.low = toGroup(x0, y0);
        made.high = toGroup(x0 + static_cast<float>(cover.w), y0 + static_cast<float>(cover.h));
        // The straight colors the atlas now holds, to stretch from.
        if (stretched_ || direct_) made.pixels = pixels_;
        slots_[group] = std::move(made);
    }
}

// Stretch and Draw both get their geometry here, so the size Stretch makes is the size Draw looks
// for, provided the picture's drawn frame is the same in both calls.
GroupSprites::Placed GroupSprites::Place(const Slot& slot, const PiecePainter::GroupPicture& picture) const {
    const SDL_Rect slotRect = SlotRect(slot.index);
    // The corners were stored in the group's own space, so the current frame moves and scales them
    // together. A mirrored axis swaps them, which the minimum and absolute difference below undo.
    const Vec2 a = picture.drawn.ToWindow(slot.low), b = picture.drawn.ToWindow(slot.high);
    Placed placed;
    placed.source = {slotRect.x, slotRect.y, slot.width, slot.height};
    SDL_FRect& target = placed.target;
    target = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    // The tolerance absorbs float error from mapping to group space and back. A target at 8.4 that
    // is 45.003 wide, for a picture 45 wide, becomes 8 and 45.
    if (std::fabs(target.w - static_cast<float>(slot.width)) < 0.01f &&
        std::fabs(target.h - static_cast<float>(slot.height)) < 0.01f) {
        // Unstretched: pixel for pixel, on whole pixels, so that filtering blurs nothing.
        target = {std::round(target.x), std::round(target.y), static_cast<float>(slot.width),
                  static_cast<float>(slot.height)};
    }
    placed.whole = WholePixels(target);
    // Compared in whole pixels, so a scale too small to change the whole size still counts as
    // unstretched.
    placed.stretched = !premultiplied_ && (placed.whole.w != slot.width || placed.whole.h != slot.height);
    return placed;
}

// Each slot has one cell here and so holds one stretch at a time; a new size overwrites the last.
SDL_Rect GroupSprites::StretchedRect(const Slot& slot, int width, int height) const {
    return {(slot.index % columns_) * stretchedSide_, (slot.index / columns_) * stretchedSide_, width,
            height};
}

void GroupSprites::Stretch(
    const std::vector<std::pair<const GameObject*, const PiecePainter::GroupPicture*>>& groups) {
    stretchesMade_ = stretchesReused_ = 0;
    if (!stretched_ && !direct_) return;
    // Pointers into slots_ stay valid while jobs is used, because nothing is added to or erased
    // from the map here.
    std::vector<std::pair<Slot*, SDL_Rect>> jobs;
    for (const auto& [group, picture] : groups) {
        auto it = slots_.find(group);
        if (it == slots_.end()) continue;
        Slot& slot = it->second;
        const Placed placed = Place(slot, *picture);
        const int w = placed.whole.w, h = placed.whole.h;
        // With cells of 75, stretches of up to 73 pixels a side are kept. Larger ones are skipped,
        // and Draw leaves those to the renderer.
        if (!placed.stretched || w <= 0 || h <= 0 || w > stretchedSide_ - kPadding ||
            h > stretchedSide_ - kPadding || slot.pixels.empty())
            continue;
        // The size alone decides, since a slot's pixels change only in Make, which resets it.
        if (slot.stretchedWidth == w && slot.stretchedHeight == h)
            ++stretchesReused_;
        else
            jobs.emplace_back(&slot, StretchedRect(slot, w, h));
    }
    if (jobs.empty()) return;
    // Straight into the texture's pixels, which the software renderer hands out as they are.
    void* pixels = stretchedPixels_.data();
    // SDL counts the pitch in bytes, while stretchedPitch_ counts pixels.
    int pitch = stretchedPitch_ * 4;
    if (!direct_ && SDL_LockTexture(stretched_, nullptr, &pixels, &pitch) != 0) return;
    std::vector<std::pair<SDL_Surface*, SDL_Surface*>> surfaces;
    for (const auto& [slot, rect] : jobs) {
        // These surfaces borrow the memory they are given, so the slot's pixels and the second
        // atlas must stay put until they are freed below.
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(slot->pixels.data(), slot->width, slot->height,
                                                               32, slot->width * 4, SDL_PIXELFORMAT_ARGB8888);
        // With 8 columns of 75 the pitch is 2400 bytes, so a cell at (150, 75) starts at byte 75 *
        // 2400 + 600 = 180600.
        Uint8* at = static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(rect.y) * pitch + rect.x * 4;
        SDL_Surface* to =
            SDL_CreateRGBSurfaceWithFormatFrom(at, rect.w, rect.h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
        surfaces.emplace_back(from, to);
    }
    // One surface that could not be made calls off the whole batch. The surfaces are still freed,
    // which SDL allows for null, and the texture is still unlocked.
    const bool made = std::all_of(surfaces.begin(), surfaces.end(),
                                  [](const auto& pair) { return pair.first && pair.second; });
    if (made) StretchAll(surfaces);
    for (auto& [from, to] : surfaces) {
        SDL_FreeSurface(from);
        SDL_FreeSurface(to);
    }
    if (!direct_) SDL_UnlockTexture(stretched_);
    if (!made) return;
    // Draw takes these sizes as proof that the stretch exists, so they are set only once it has
    // been made.
    for (const auto& [slot, rect] : jobs) {
        slot->stretchedWidth = rect.w;
        slot->stretchedHeight = rect.h;
    }
    stretchesMade_ = static_cast<int>(jobs.size());
}

void GroupSprites::Draw(const GameObject* group, const PiecePainter::GroupPicture& picture, KeptFrame* kept) {
    auto it = slots_.find(group);
    if (!atlas_ || it == slots_.end()) return;
    const Slot& slot = it->second;
    const Placed placed = Place(slot, picture);
    const SDL_Rect& whole = placed.whole;
    // A stretch that was skipped or is of another size does not match here, and the renderer then
    // scales the picture from the first atlas.
    const bool stretchKept =
        placed.stretched && slot.stretchedWidth == whole.w && slot.stretchedHeight == whole.h;
    if (direct_ && (stretchKept || !placed.stretched) && !slot.pixels.empty()) {
        // The stretch, or the picture's own pixels where it is copied at its size.
        const Uint32* pixels = slot.pixels.data();
        // The pitch is in pixels here: the picture's own rows are packed, those of the second
        // atlas are stretchedPitch_ apart.
        int pitch = slot.width;
        if (stretchKept) {
            const SDL_Rect at = StretchedRect(slot, whole.w, whole.h);
            pixels = stretchedPixels_.data() + static_cast<std::ptrdiff_t>(at.y) * stretchedPitch_ + at.x;
            pitch = stretchedPitch_;
        }
        if (kept && kept->Recording()) {
            // KeptFrame stores the pointer, not the pixels, so the slot and the second atlas must
            // not be remade or rewritten before its End.
            kept->Blend(pixels, pitch, whole, slot.look);
            return;
        }
        if (BlendIntoWindow(renderer_, pixels, pitch, whole)) return;
        // Drawn into a texture: the renderer copies the picture itself, stretched as its own.
    }
    SDL_Texture* from = atlas_;
    SDL_Rect source = placed.source;
    SDL_FRect target = placed.target;
    // When direct_ is set stretched_ is null, so a picture that could not be blended into the
    // window is copied from atlas_ instead.
    if (stretchKept && stretched_) {
        from = stretched_;
        source = StretchedRect(slot, whole.w, whole.h);
        target = {static_cast<float>(whole.x), static_cast<float>(whole.y), static_cast<float>(whole.w),
                  static_cast<float>(whole.h)};
    }
    // The look of a stretch is the picture's at the size its source rectangle holds.
    if (kept && kept->Recording())
        kept->Copy(from, &source, target, slot.look);
    else
        SDL_RenderCopyF(renderer_, from, &source, &target);
}

}  // namespace engine::sdl
