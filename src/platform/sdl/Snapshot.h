// Snapshot: drawing without a window. A software renderer over a plain surface (SDL's own
// single-threaded rasteriser, so the same scene gives the same pixels on every run and machine),
// and saving what a renderer shows as a PNG.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace engine::sdl {

class SoftwareCanvas {
public:
    // nullptr with the reason in `error` when SDL cannot make one.
    static std::unique_ptr<SoftwareCanvas> Create(int width, int height, std::string& error);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;
    SDL_Renderer* renderer() const { return renderer_; }

private:
    SoftwareCanvas(SDL_Surface* s, SDL_Renderer* r) : surface_(s), renderer_(r) {}
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};

// Reads back the renderer's output and writes it as a PNG; the error, or "" on success.
std::string SavePng(SDL_Renderer* renderer, const std::string& path);

}  // namespace engine::sdl
