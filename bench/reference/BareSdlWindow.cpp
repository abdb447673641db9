// The floor the game's window is measured against: a bare SDL2 program that opens a window and a
// renderer the way the game does, clears and presents, paced like the game, and does nothing else.
// It links SDL2 and nothing more.
//
//   quartet_bare_sdl [--software] [--frames N] [--resize N [--layers]]
//
// --software: SDL's software renderer writing the window's pixels (as `quartet --software`);
// otherwise the accelerated renderer with vsync. --frames N: present N frames, then quit (default
// 1). --resize N: then take N window sizes in a row, presenting one frame at each; with --layers
// making two window-sized target textures anew at each size and showing one, as the game did before its
// layers outlived window sizes. On stderr: "first-present T" and "exit T" in seconds of the monotonic clock,
// the frames and seconds from the first present to the last, and with --resize the resident memory at the
// first size and at the last one, which is the first size again.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/FramePacer.h"

namespace {

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

long ResidentKiB() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4;
}

void Present(SDL_Renderer* renderer) {
    SDL_SetRenderDrawColor(renderer, 40, 20, 70, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
}

}  // namespace

int main(int argc, char** argv) {
    bool software = false, layers = false;
    long frames = 1, sizes = 0;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--software"))
            software = true;
        else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::strtol(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--layers"))
            layers = true;
        else if (!std::strcmp(argv[i], "--resize") && i + 1 < argc)
            sizes = std::strtol(argv[++i], nullptr, 10);
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = nullptr;
    if (window && !software)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (window && !renderer) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        std::fprintf(stderr, "bare: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    engine::FramePacer pacer((info.flags & SDL_RENDERER_PRESENTVSYNC) != 0);
    double first = 0;
    long presents = 0;
    bool quit = false;
    for (long f = 0; f < frames && !quit; ++f) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) quit |= event.type == SDL_QUIT;  // closed, SIGINT or SIGTERM
        Present(renderer);
        ++presents;
        if (f == 0) {
            first = Now();
            std::fprintf(stderr, "first-present %.6f\n", first);
        }
        if (f + 1 < frames) engine::FramePacer::Sleep(pacer.AfterFrame(engine::FramePacer::Clock::now(), 60));
    }
    std::fprintf(stderr, "frames %ld %.6f\n", presents, Now() - first);
    if (sizes > 0) {
        long firstSize = 0;
        SDL_Texture* layer[2] = {nullptr, nullptr};
        for (long i = 0; i < sizes; ++i) {
            // The last size is the first again, so the two readings compare like with like.
            const long k = i + 1 < sizes ? i : 0;
            SDL_SetWindowSize(window, 400 + static_cast<int>(k % 60) * 7,
                              700 + static_cast<int>(k % 47) * 11);
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
            }
            if (layers) {
                // What the game does with its two layers at a new size: new target textures.
                int w = 0, h = 0;
                SDL_GetRendererOutputSize(renderer, &w, &h);
                for (SDL_Texture*& t : layer) {
                    if (t) SDL_DestroyTexture(t);
                    t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
                    SDL_SetRenderTarget(renderer, t);
                    SDL_SetRenderDrawColor(renderer, 10, 20, 30, 255);
                    SDL_RenderClear(renderer);
                    SDL_SetRenderTarget(renderer, nullptr);
                }
                SDL_RenderCopy(renderer, layer[1], nullptr, nullptr);
                SDL_RenderPresent(renderer);
            } else {
                Present(renderer);
            }
            if (i == 0) firstSize = ResidentKiB();
        }
        std::fprintf(stderr, "rss-first-size %ld\nrss-last-size %ld\n", firstSize, ResidentKiB());
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    std::fprintf(stderr, "exit %.6f\n", Now());
    return 0;
}
