// Offscreen software drawing and PNG export.
#include "platform/sdl/Snapshot.h"

#include <SDL_image.h>

namespace engine::sdl {

namespace {

// SDL_image (and the TIFF, WebP and JPEG libraries it brings) is loaded only to save a picture,
// so that the game's start does not wait for it.
constexpr const char* kImageLibrary = "libSDL2_image-2.0.so.0";
using SavePngFunction = int (*)(SDL_Surface* surface, const char* file);

// The search runs once, on the first call, and its outcome is kept in the statics, so a failed
// load is not tried again and later calls report the same reason from `why`. The library stays
// loaded because the returned pointer leads into it.
SavePngFunction LoadSavePng(std::string& error) {
    static std::string why;
    static const SavePngFunction save = [] {
        void* library = SDL_LoadObject(kImageLibrary);
        auto found =
            library ? reinterpret_cast<SavePngFunction>(SDL_LoadFunction(library, "IMG_SavePNG")) : nullptr;
        if (!found) why = SDL_GetError();
        return found;
    }();
    if (!save) error = why;
    return save;
}

}  // namespace

std::unique_ptr<SoftwareCanvas> SoftwareCanvas::Create(int width, int height, std::string& error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = SDL_GetError();
        // No SoftwareCanvas owns the surface yet, so this path must free it by hand.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not call.
    return std::unique_ptr<SoftwareCanvas>(new SoftwareCanvas(surface, renderer));
}

SoftwareCanvas::~SoftwareCanvas() {
    // The renderer draws into the surface's pixels, so it goes before the surface.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

std::string SavePng(SDL_Renderer* renderer, const std::string& path) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return SDL_GetError();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return SDL_GetError();
    std::string error;
    // A null `save` ends the condition with the reason already in `error`; every path from here
    // reaches the free below.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0)
        error = SDL_GetError();
    else if (SavePngFunction save = LoadSavePng(error); save && save(shot, path.c_str()) != 0)
        error = IMG_GetError();
    SDL_FreeSurface(shot);
    return error;
}

}  // namespace engine::sdl
