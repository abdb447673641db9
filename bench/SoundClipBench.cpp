// Why the desktop keeps its WAV clips: loading the six shipped WAVs against decoding the page's OGG
// Vorbis copies of them (made by scripts/stage-web-assets at build time), each through Mix_LoadWAV
// on a mixer opened as the game opens it. Both halves run in every iteration, in turn, so the
// "ogg_over_wav" ratio compares them under the same load.
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Resources.h"
#include "platform/sdl/MixerAudio.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> Clips(const std::filesystem::path& dir, const char* extension) {
    std::vector<std::string> clips;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == extension) clips.push_back(entry.path().string());
    return clips;
}

// Seconds to load every clip and free it again; false when one does not load.
bool LoadAll(const std::vector<std::string>& clips, double& seconds) {
    const auto start = Clock::now();
    for (const std::string& clip : clips) {
        Mix_Chunk* chunk = Mix_LoadWAV(clip.c_str());
        if (!chunk) return false;
        benchmark::DoNotOptimize(chunk->abuf);
        Mix_FreeChunk(chunk);
    }
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    return true;
}

void BM_SoundClipsWavLoadVsOggDecode(benchmark::State& state) {
    const auto wavs = Clips(engine::DefaultAssetRoot() + "/sounds", ".wav");
    const auto oggs = Clips(QUARTET_BENCH_OGG_SOUNDS, ".ogg");
    if (wavs.empty() || oggs.size() != wavs.size()) {
        state.SkipWithError("the WAV clips or their OGG copies are missing");
        return;
    }
    // No sound card needed: the dummy driver takes the mixer's output.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto audio = engine::sdl::MixerAudio::Open(engine::DefaultAssetRoot() + "/sounds", error);
    unsetenv("SDL_AUDIODRIVER");
    if (!audio) {
        state.SkipWithError(("the mixer did not open: " + error).c_str());
        return;
    }
    double wavSeconds = 0, oggSeconds = 0;
    for (auto _ : state) {
        if (!LoadAll(wavs, wavSeconds) || !LoadAll(oggs, oggSeconds)) {
            state.SkipWithError(Mix_GetError());
            return;
        }
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["clips"] = static_cast<double>(wavs.size());
    state.counters["wav_ms"] = wavSeconds * 1e3 / rounds;
    state.counters["ogg_ms"] = oggSeconds * 1e3 / rounds;
    state.counters["ogg_over_wav"] = oggSeconds / wavSeconds;
}
BENCHMARK(BM_SoundClipsWavLoadVsOggDecode)->Unit(benchmark::kMillisecond);

}  // namespace
