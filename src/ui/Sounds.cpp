// The sound player and its per-app instance.
#include "ui/Sounds.h"

#include "platform/App.h"

namespace quartet {

namespace {
// Plays sound effects by type through one player per app. OnCreate stores the player here, and the
// static Play finds it through Instance, dropping the sound when there is none.
struct SoundsInstance {
    engine::Ref<Sounds> instance;
};
}  // namespace

Sounds* Sounds::Instance() { return engine::app().Static<SoundsInstance>().instance.get(); }

void Sounds::Play(SoundType type) {
    if (Sounds* s = Instance()) s->PlayOneShot(type);
}

// A later player replaces an earlier one, which then no longer receives Play calls.
void Sounds::OnCreate() { engine::app().Static<SoundsInstance>().instance = this; }

void Sounds::PlayOneShot(SoundType type) {
    for (const SoundDefinition& d : definitions)
        if (d.type == type) {
            engine::app().audio().PlayOneShot(d.clip, 1.0f);
            return;
        }
}

std::vector<SoundDefinition> Sounds::DefaultDefinitions() {
    return {{SoundType::Swipe, "swipe"},         {SoundType::Match, "match"},
            {SoundType::HighScore, "highscore"}, {SoundType::Fail, "fail"},
            {SoundType::Complete, "complete"},   {SoundType::Click, "click"}};
}

}  // namespace quartet
