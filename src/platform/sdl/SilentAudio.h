// SilentAudio: the audio of a machine without a sound device. It keeps the listener volume the
// game sets and plays nothing, so the game goes on unchanged.
#pragma once

#include "platform/Services.h"

namespace engine::sdl {

class SilentAudio : public Audio {
public:
    void PlayOneShot(const std::string&, float) override {}
    void SetListenerVolume(float volume) override { volume_ = volume; }
    float ListenerVolume() const override { return volume_; }
    bool HasDevice() const override { return false; }

private:
    float volume_ = 1;
};

}  // namespace engine::sdl
