// MixerLibrary: the SDL_mixer functions the game calls, from the library opened when the sound
// starts (after the first frame) instead of at the program's start: SDL_mixer brings a synthesiser,
// GLib and codecs whose loading would delay the first frame. The page links SDL_mixer into the
// module and binds the same functions directly.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine::sdl {

struct MixerLibrary {
    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
    int (*AllocateChannels)(int channels) = nullptr;
    Mix_Chunk* (*LoadWAV)(const char* file) = nullptr;
    void (*FreeChunk)(Mix_Chunk* chunk) = nullptr;
    int (*PlayChannel)(int channel, Mix_Chunk* chunk, int loops) = nullptr;
    int (*Volume)(int channel, int volume) = nullptr;
    int (*MasterVolume)(int volume) = nullptr;
    int (*HaltChannel)(int channel) = nullptr;
    void (*Pause)(int channel) = nullptr;
    void (*CloseAudio)() = nullptr;

    static constexpr const char* kFile = "libSDL2_mixer-2.0.so.0";
    // The library, loaded once and kept; nullptr, with the reason in `error`, when the file (or
    // a function) is missing. Another file name is for trying that case.
    static const MixerLibrary* Load(std::string& error, const char* file = kFile);
};

}  // namespace engine::sdl
