// The sound player: the first definition of a type wins; a type without one plays nothing; sounds
// start even while the listener volume is 0.
#include <gtest/gtest.h>

#include <fstream>

#include "EngineFixture.h"
#include "ui/Sounds.h"

using namespace quartet;

// Plays sounds through the static Sounds entry point and reads back what the recording audio
// logged. Players are added to scene objects and creation is flushed before the static calls are
// checked; the last test needs no scene, only the asset folder.
class SoundsTest : public EngineTest {
protected:
    // The cast is unchecked, so the fixture's app must really hold a RecordingAudio.
    engine::RecordingAudio& audio = static_cast<engine::RecordingAudio&>(app.audio());
};

TEST_F(SoundsTest, TheFirstDefinitionOfATypeIsPlayedAndMissingTypesPlayNothing) {
    Sounds::Play(SoundType::Click);  // no player yet: nothing, no crash
    auto& s = scene.CreateObject("Sounds").AddComponent<Sounds>();
    scene.FlushCreation();
    s.definitions = {{SoundType::Match, "pop-a"}, {SoundType::Match, "pop-b"}, {SoundType::Click, "tick"}};
    Sounds::Play(SoundType::Match);
    Sounds::Play(SoundType::Match);
    Sounds::Play(SoundType::Fail);
    app.audio().SetListenerVolume(0);
    Sounds::Play(SoundType::Click);
    // Two Match plays and one Click; the early Click and the undefined Fail add nothing.
    EXPECT_EQ(audio.Total(), 3);
    EXPECT_EQ(audio.CountOf("pop-a"), 2);
    EXPECT_EQ(audio.CountOf("pop-b"), 0);
    // Stops here if nothing was recorded, before Last() is dereferenced below.
    ASSERT_TRUE(audio.Last());
    EXPECT_EQ(audio.Last()->clip, "tick");
    EXPECT_EQ(audio.Last()->listenerVolume, 0.0f);
}

TEST_F(SoundsTest, TheNewestPlayerIsTheInstanceAndADestroyedOneIsForgotten) {
    auto& first = scene.CreateObject("A").AddComponent<Sounds>();
    auto& second = scene.CreateObject("B").AddComponent<Sounds>();
    scene.FlushCreation();
    EXPECT_EQ(Sounds::Instance(), &second);
    (void)first;
    scene.Destroy(second.gameObject());
    Frames(1);
    // The older player still exists but does not take over.
    EXPECT_EQ(Sounds::Instance(), nullptr);
}

TEST(SoundsDefaultsTest, EveryTypeHasAClipShippedInTheAssets) {
    auto defs = Sounds::DefaultDefinitions();
    // Without this count, an empty list would pass the loop.
    EXPECT_EQ(defs.size(), 6u);
    for (auto& d : defs) {
        std::string path = std::string(QUARTET_SOURCE_ASSETS) + "/sounds/" + d.clip + ".wav";
        EXPECT_TRUE(std::ifstream(path).good()) << path;
    }
}
