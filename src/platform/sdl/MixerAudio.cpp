// Clips through SDL_mixer.
#include "platform/sdl/MixerAudio.h"

#include <SDL.h>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/Diagnostics.h"
#include "platform/sdl/SilentAudio.h"

namespace engine::sdl {

namespace {

bool IsClipName(const std::string& clip) {
    return !clip.empty() && std::all_of(clip.begin(), clip.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}

#if defined(__linux__)
// ALSA's library prints several lines of its own when a machine has no sound card, before SDL
// reports the failure that we turn into one line. SDL loads the library at run time; loading it
// first and giving it a silent error handler keeps its messages away.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(IgnoreAlsaError);
    // Kept loaded: the handler must outlive SDL's own use of the library.
}
#else
void QuietAlsa() {}
#endif

// The page ships its clips as OGG Vorbis (a seventh of the bytes); the desktop keeps WAV, which
// plays without decoding. A folder holding both plays the OGG.
std::string ClipPath(const std::string& soundsDir, const std::string& clip) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path ogg = fs::path(soundsDir) / (clip + ".ogg");
    if (fs::is_regular_file(ogg, ec)) return ogg.string();
    return (fs::path(soundsDir) / (clip + ".wav")).string();
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open(std::string soundsDir, std::string& error, const char* library) {
    const MixerLibrary* mix = MixerLibrary::Load(error, library);
    if (!mix) return nullptr;
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mix->AllocateChannels(kChannels);
    auto audio = std::unique_ptr<MixerAudio>(new MixerAudio(*mix, std::move(soundsDir)));
    audio->SetListenerVolume(1);
    return audio;
}

MixerAudio::~MixerAudio() {
    mix_.HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
        if (chunk) mix_.FreeChunk(chunk);
    if (!closeDevice_) return;
    mix_.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::LeaveOpenForExit() {
    mix_.HaltChannel(-1);
    mix_.Pause(-1);
    closeDevice_ = false;
}

Mix_Chunk* MixerAudio::Load(const std::string& clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (!IsClipName(clip)) {
        engine::ReportLine() << "quartet: sound clip name \"" << clip << "\" is not a plain name; not played";
    } else {
        std::string path = ClipPath(soundsDir_, clip);
        chunk = mix_.LoadWAV(path.c_str());
        if (!chunk) engine::ReportLine() << "quartet: sound " << path << ": " << Mix_GetError();
    }
    chunks_[clip] = chunk;
    return chunk;
}

void MixerAudio::PlayOneShot(const std::string& clip, float volumeScale) {
    Mix_Chunk* chunk = Load(clip);
    if (!chunk) return;
    int channel = mix_.PlayChannel(-1, chunk, 0);
    if (channel < 0) return;  // every channel busy: the newest sound gives way
    mix_.Volume(channel,
                static_cast<int>(std::clamp(volumeScale, 0.0f, 1.0f) * kClipGain * MIX_MAX_VOLUME + 0.5f));
}

void MixerAudio::SetListenerVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    mix_.MasterVolume(static_cast<int>(volume_ * MIX_MAX_VOLUME + 0.5f));
}

std::unique_ptr<Audio> OpenAudio(const std::string& soundsDir, const char* library) {
    std::string error;
    if (auto audio = MixerAudio::Open(soundsDir, error, library)) return audio;
    engine::ReportLine() << "quartet: no sound (" << error << "); playing on silently";
    return std::make_unique<SilentAudio>();
}

}  // namespace engine::sdl
