// Pictures of the UI's plates, made once and copied.
#include "platform/sdl/UiPictures.h"

#include "platform/sdl/Digest.h"
#include "platform/sdl/KeptFrame.h"
#include "platform/sdl/Premultiplied.h"
#include "platform/sdl/TargetTexture.h"

namespace engine::sdl {

namespace {

// Each costs about as much as drawing its plate once, and a change of target besides.
constexpr int kMadePerFrame = 8;
// Drawn frames a picture is kept without being asked for: a popup closed and opened again
// within a few seconds finds its plates.
constexpr long kKeptFrames = 240;
constexpr int kSizeStep = 64;

}  // namespace

UiPictures::~UiPictures() { Release(); }

bool UiPictures::Draw(std::uint64_t look, const SDL_Rect& cover, const Paint& paint, KeptFrame* kept) {
    if (cover.w <= 0 || cover.h <= 0) return false;
    Digest key;
    key.Add(look);
    key.Add(cover.w);
    key.Add(cover.h);
    const std::uint64_t id = key.Value();
    askedNow_.insert(id);
    auto it = pictures_.find(id);
    if (it == pictures_.end()) {
        if (!askedBefore_.count(id) || made_ >= kMadePerFrame) return false;
        Picture made;
        if (!Make(made, cover, paint)) return false;
        it = pictures_.emplace(id, made).first;
    }
    it->second.lastFrame = frame_;
    const SDL_Rect source{0, 0, cover.w, cover.h};
    if (kept && kept->Recording())
        kept->Copy(it->second.texture, &source,
                   {static_cast<float>(cover.x), static_cast<float>(cover.y), static_cast<float>(cover.w),
                    static_cast<float>(cover.h)},
                   id);
    else
        SDL_RenderCopy(renderer_, it->second.texture, &source, &cover);
    ++drawn_;
    return true;
}

bool UiPictures::Make(Picture& picture, const SDL_Rect& cover, const Paint& paint) {
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    // Sizes in steps, so that SDL's OpenGL renderers, which keep a framebuffer for each size of
    // target they met, meet few.
    auto stepped = [](int n) { return (n + kSizeStep - 1) / kSizeStep * kSizeStep; };
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                             stepped(cover.w), stepped(cover.h));
    if (!texture) return false;
    if (SDL_SetRenderTarget(renderer_, texture) != 0) {
        SDL_DestroyTexture(texture);
        return false;
    }
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    paint({static_cast<float>(-cover.x), static_cast<float>(-cover.y)});
    if (!UsePremultipliedBlend(texture))
        Unpremultiply(renderer_, texture, {0, 0, cover.w, cover.h}, scratch_);
    SDL_SetRenderTarget(renderer_, target);
    picture = {texture, cover.w, cover.h, frame_};
    ++made_;
    return true;
}

void UiPictures::EndFrame() {
    ++frame_;
    askedBefore_.swap(askedNow_);
    askedNow_.clear();
    made_ = drawn_ = 0;
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (frame_ - it->second.lastFrame > kKeptFrames) {
            DestroyTargetTexture(renderer_, it->second.texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

void UiPictures::Release() {
    for (auto& [id, picture] : pictures_) DestroyTargetTexture(renderer_, picture.texture);
    pictures_.clear();
    askedBefore_.clear();
    askedNow_.clear();
}

}  // namespace engine::sdl
