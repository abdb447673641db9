// Offscreen software drawing and PNG export.
#include "platform/sdl/Snapshot.h"

#include <SDL_image.h>

namespace engine::sdl {

std::unique_ptr<SoftwareCanvas> SoftwareCanvas::Create(int width, int height, std::string& error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SoftwareCanvas>(new SoftwareCanvas(surface, renderer));
}

SoftwareCanvas::~SoftwareCanvas() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

std::string SavePng(SDL_Renderer* renderer, const std::string& path) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return SDL_GetError();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return SDL_GetError();
    std::string error;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0)
        error = SDL_GetError();
    else if (IMG_SavePNG(shot, path.c_str()) != 0)
        error = IMG_GetError();
    SDL_FreeSurface(shot);
    return error;
}

}  // namespace engine::sdl
