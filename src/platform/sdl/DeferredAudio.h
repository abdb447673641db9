// DeferredAudio: an Audio whose device is opened later, once the first frame is on screen, since
// opening (or failing to find) a sound device can take a tenth of a second. Until then it keeps
// the listener volume the game sets and drops plays; afterwards it hands everything on.
#pragma once

#include <functional>
#include <memory>

#include "platform/Services.h"
#include "platform/sdl/MixerAudio.h"

namespace engine::sdl {

class DeferredAudio : public Audio {
public:
    explicit DeferredAudio(std::function<std::unique_ptr<Audio>()> open) : open_(std::move(open)) {}

    // Opens the real audio (once) and gives it the listener volume set so far.
    void Open() {
        if (real_ || !open_) return;
        real_ = open_();
        if (real_) real_->SetListenerVolume(volume_);
    }
    // At quit: a mixer that was opened is silenced and left open for the process's end (see
    // MixerAudio::LeaveOpenForExit); true when it was, so SDL_Quit must not be called.
    bool LeaveOpenForExit() {
        auto* mixer = dynamic_cast<MixerAudio*>(real_.get());
        if (mixer) mixer->LeaveOpenForExit();
        return mixer != nullptr;
    }
    void PlayOneShot(const std::string& clip, float volumeScale) override {
        if (real_) real_->PlayOneShot(clip, volumeScale);
    }
    void SetListenerVolume(float volume) override {
        volume_ = volume;
        if (real_) real_->SetListenerVolume(volume);
    }
    float ListenerVolume() const override { return volume_; }
    // Not known before the device is opened: taken to be there until then.
    bool HasDevice() const override { return !real_ || real_->HasDevice(); }

private:
    std::function<std::unique_ptr<Audio>()> open_;
    std::unique_ptr<Audio> real_;
    float volume_ = 1;
};

}  // namespace engine::sdl
