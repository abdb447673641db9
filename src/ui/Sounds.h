// Sounds: the game scene's one sound player. Any part of the game asks for a sound by its type;
// the first definition of that type in list order names the clip, which plays once, overlapping
// what already plays. A type without a definition plays nothing.
#pragma once

#include <string>
#include <vector>

#include "game/SoundType.h"
#include "platform/Component.h"

namespace quartet {

struct SoundDefinition {
    SoundType type;
    std::string clip;  // an audio asset name: "swipe" plays sounds/swipe.wav (.ogg in the page)
};

class Sounds : public engine::Component {
public:
    // The newest sound player, or nullptr when none lives.
    static Sounds* Instance();
    static void Play(SoundType type);

    std::vector<SoundDefinition> definitions;
    void PlayOneShot(SoundType type);
    // The clip of every sound type, as the game scene ships them.
    static std::vector<SoundDefinition> DefaultDefinitions();

    void OnCreate() override;
};

}  // namespace quartet
