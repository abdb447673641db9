// SDL_mixer, loaded when first needed.
#include "platform/sdl/MixerLibrary.h"

#include <SDL.h>

#include <map>

namespace engine::sdl {

namespace {

#if !defined(__EMSCRIPTEN__)
// Binds a table of mixer functions at the first request for a file name and hands out the same
// table, or the same reason for failure, at later ones. Load looks the name up in a static map;
// Find fills a fresh entry one symbol at a time, except in the page, where the functions are
// linked in.
template <class F>
bool Find(void* library, const char* name, F& function, std::string& error) {
    function = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    if (!function) error = SDL_GetError();
    return function != nullptr;
}
#endif

}  // namespace

const MixerLibrary* MixerLibrary::Load(std::string& error, const char* file) {
    // Each file once: its functions, or why it failed.
    static std::map<std::string, std::pair<MixerLibrary, std::string>> loaded;
    // Map nodes stay where they are, so a pointer returned for one file outlives the insertion of
    // others.
    auto [it, fresh] = loaded.try_emplace(file);
    auto& [mixer, why] = it->second;
    if (fresh) {
#if defined(__EMSCRIPTEN__)
        mixer = {Mix_OpenAudio, Mix_AllocateChannels, Mix_LoadWAV,     Mix_FreeChunk, Mix_PlayChannel,
                 Mix_Volume,    Mix_MasterVolume,     Mix_HaltChannel, Mix_Pause,     Mix_CloseAudio};
#else
        void* library = SDL_LoadObject(file);
        // The chain stops at the first missing symbol, so the reason tells of that one.
        bool found = library && Find(library, "Mix_OpenAudio", mixer.OpenAudio, why) &&
                     Find(library, "Mix_AllocateChannels", mixer.AllocateChannels, why) &&
                     Find(library, "Mix_LoadWAV", mixer.LoadWAV, why) &&
                     Find(library, "Mix_FreeChunk", mixer.FreeChunk, why) &&
                     Find(library, "Mix_PlayChannel", mixer.PlayChannel, why) &&
                     Find(library, "Mix_Volume", mixer.Volume, why) &&
                     Find(library, "Mix_MasterVolume", mixer.MasterVolume, why) &&
                     Find(library, "Mix_HaltChannel", mixer.HaltChannel, why) &&
                     Find(library, "Mix_Pause", mixer.Pause, why) &&
                     Find(library, "Mix_CloseAudio", mixer.CloseAudio, why);
        if (!library) why = SDL_GetError();
        // A partial table is wiped, so that OpenAudio alone tells success from failure below.
        if (!found) mixer = {};
            // Kept loaded: chunks and the device live until the process ends.
#endif
    }
    if (!mixer.OpenAudio) {
        error = why;
        return nullptr;
    }
    return &mixer;
}

}  // namespace engine::sdl
