// Many stretches at once, on a few threads where the platform has them.
#include "platform/sdl/StretchAll.h"

#include <algorithm>
#include <cstddef>
#ifndef __EMSCRIPTEN__
#include <system_error>
#include <thread>
#endif

namespace engine::sdl {

void StretchAll(const std::vector<std::pair<SDL_Surface*, SDL_Surface*>>& jobs) {
    auto run = [&jobs](std::size_t first, std::size_t step) {
        for (std::size_t i = first; i < jobs.size(); i += step)
            SDL_SoftStretchLinear(jobs[i].first, nullptr, jobs[i].second, nullptr);
    };
#ifndef __EMSCRIPTEN__
    // Up to three threads besides this one, each given 8 stretches at least.
    constexpr unsigned kStretchHelpers = 3;
    constexpr std::size_t kStretchesPerThread = 8;
    const std::size_t threads =
        std::min<std::size_t>({kStretchHelpers + 1, std::max(1u, std::thread::hardware_concurrency()),
                               jobs.size() / kStretchesPerThread});
    if (threads > 1) {
        std::vector<std::thread> helpers;
        helpers.reserve(threads - 1);
        std::size_t started = 1;
        try {
            for (; started < threads; ++started) helpers.emplace_back(run, started, threads);
        } catch (const std::system_error&) {
            // Out of threads or address space: a frame is no reason to end the game.
        }
        for (std::size_t t = started; t < threads; ++t) run(t, threads);
        run(0, threads);
        for (std::thread& helper : helpers) helper.join();
        return;
    }
#endif
    run(0, 1);
}

}  // namespace engine::sdl
