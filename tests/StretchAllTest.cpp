// Many stretches at once give, surface for surface, SDL's own stretch, with threads or without.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AddressSpaceLimit.h"
#include "platform/sdl/StretchAll.h"

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr MakeSurface(int w, int h) {
    return {SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface};
}

bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch, a->w * 4) != 0)
            return false;
    return true;
}

// Forty pictures of different sizes and patterns, each to be stretched into a target of its own,
// and the same stretches made one by one as the reference.
struct Stretches {
    std::vector<SurfacePtr> sources, targets, expected;
    std::vector<std::pair<SDL_Surface*, SDL_Surface*>> jobs;

    Stretches() {
        for (int i = 0; i < 40; ++i) {
            const int w = 9 + i % 7, h = 7 + i % 5;
            SurfacePtr source = MakeSurface(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    static_cast<Uint32*>(source->pixels)[y * source->pitch / 4 + x] =
                        static_cast<Uint32>((x * 37 + y * 91 + i * 13) * 2654435761u);
            SurfacePtr target = MakeSurface(w + 5 + i % 3, h + 3 + i % 4);
            SurfacePtr reference = MakeSurface(target->w, target->h);
            SDL_SoftStretchLinear(source.get(), nullptr, reference.get(), nullptr);
            jobs.emplace_back(source.get(), target.get());
            sources.push_back(std::move(source));
            targets.push_back(std::move(target));
            expected.push_back(std::move(reference));
        }
    }

    bool AllAsExpected() const {
        for (std::size_t i = 0; i < targets.size(); ++i)
            if (!SamePixels(targets[i].get(), expected[i].get())) return false;
        return true;
    }
};

#if !defined(__SANITIZE_ADDRESS__)
// Stretches with room left for no thread stack (8 MiB each); exits 0 when every stretch is right.
[[noreturn]] void StretchWithoutRoomForThreads() {
    Stretches stretches;
    if (!LimitAddressSpaceTo(2 * 1024)) std::_Exit(3);
    engine::sdl::StretchAll(stretches.jobs);
    std::_Exit(stretches.AllAsExpected() ? 0 : 1);
}
#endif

}  // namespace

TEST(StretchAll, GivesSdlsOwnStretchOfEverySurface) {
    Stretches stretches;
    engine::sdl::StretchAll(stretches.jobs);
    EXPECT_TRUE(stretches.AllAsExpected());
}

// A system that makes no more threads gets every stretch made on the calling thread, not an end.
TEST(StretchAll, ThreadsThatCannotBeMadeLeaveTheirStretchesToTheCaller) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs an address space no limit can shrink";
#else
    // A fresh process: a forked one would find the stacks of this one's ended threads cached.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StretchWithoutRoomForThreads(), ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
#endif
}
