// MixerAudio: one-shot clips through SDL_mixer. Clip "swipe" plays sounds/swipe.ogg, or
// sounds/swipe.wav when there is no OGG, loaded on first use and kept; every play takes a free
// channel, so clips overlap. The listener volume is the mixer's master volume, and each clip plays
// a little below full scale so that several at once do not clip. A clip that cannot be loaded is
// reported once in the diagnostics and stays silent.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

#include "platform/Services.h"
#include "platform/sdl/MixerLibrary.h"

namespace engine::sdl {

class MixerAudio : public Audio {
public:
    // Loads SDL_mixer (from `library`) and opens the audio device; nullptr, with the reason in
    // `error`, when either is missing.
    static std::unique_ptr<MixerAudio> Open(std::string soundsDir, std::string& error,
                                            const char* library = MixerLibrary::kFile);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void PlayOneShot(const std::string& clip, float volumeScale = 1.0f) override;
    void SetListenerVolume(float volume) override;
    float ListenerVolume() const override { return volume_; }
    // For a quitting program: silences the device at once and keeps it open when this goes, so
    // that closing the window does not wait on SDL's audio thread. The process's end closes it;
    // the program must not call SDL_Quit, only quit the other subsystems.
    void LeaveOpenForExit();

    static constexpr float kClipGain = 0.6f;
    static constexpr int kChannels = 16;

private:
    MixerAudio(const MixerLibrary& mix, std::string soundsDir)
        : mix_(mix), soundsDir_(std::move(soundsDir)) {}
    Mix_Chunk* Load(const std::string& clip);

    const MixerLibrary& mix_;
    std::string soundsDir_;
    std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: failed once, not retried
    float volume_ = 1;
    bool closeDevice_ = true;
};

// The mixer when its library loads and a device opens, else SilentAudio with one line in the
// diagnostics.
std::unique_ptr<Audio> OpenAudio(const std::string& soundsDir, const char* library = MixerLibrary::kFile);

}  // namespace engine::sdl
