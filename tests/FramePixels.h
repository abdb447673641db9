// Reading back what a renderer drew, and how far two pixels lie apart, for the tests that compare
// frames drawn two ways.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

// The renderer's target, w x h, as ARGB8888.
inline std::vector<Uint32> FramePixels(SDL_Renderer* renderer, int w, int h) {
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
    return pixels;
}

// The largest difference of the red, green and blue channels of two pixels.
inline int ChannelDifference(Uint32 a, Uint32 b) {
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most,
                        std::abs(static_cast<int>(a >> shift & 0xff) - static_cast<int>(b >> shift & 0xff)));
    return most;
}
