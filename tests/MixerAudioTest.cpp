// Sound through SDL_mixer, heard through SDL's "disk" audio driver, which writes the mixed output
// to a file: a clip comes out, the listener volume silences it, and a machine without a sound
// device, or without SDL_mixer itself, plays on silently after one line in the diagnostics.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "SaidLines.h"
#include "TempDir.h"
#include "platform/Resources.h"
#include "platform/sdl/MixerAudio.h"

namespace {

std::string SoundsDir() { return engine::DefaultAssetRoot() + "/sounds"; }

// The loudest 16-bit sample the mixer wrote while "click" and "match" from `soundsDir` played.
int LoudestSample(const std::string& file, float listenerVolume, const std::string& soundsDir = SoundsDir()) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        std::string error;
        auto audio = engine::sdl::MixerAudio::Open(soundsDir, error);
        if (!audio) {
            ADD_FAILURE() << "the disk driver did not open: " << error;
            return -1;
        }
        audio->SetListenerVolume(listenerVolume);
        audio->PlayOneShot("click");
        audio->PlayOneShot("match");  // overlapping
        // The driver writes in real time: wait for a third of a second of 16-bit stereo (a
        // loaded machine may start its thread late).
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::error_code ec;
        while (std::chrono::steady_clock::now() < giveUp &&
               std::filesystem::file_size(file, ec) < 44100 * 4 / 3)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int loudest = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                static_cast<unsigned char>(bytes[i + 1]) << 8);
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    }
    return bytes.empty() ? -1 : loudest;
}

}  // namespace

TEST(MixerAudioTest, ClipsComeOutAndTheListenerVolumeSilencesThem) {
    TempDir dir;
    EXPECT_GT(LoudestSample(dir / "loud.raw", 1.0f), 1000);
    EXPECT_EQ(LoudestSample(dir / "quiet.raw", 0.0f), 0);
}

// The page's clips are OGG Vorbis beside nothing else; a folder with both kinds plays the OGG (the
// WAVs here are not sound at all, so they would stay silent).
TEST(MixerAudioTest, OggClipsPlayAndComeBeforeWav) {
    TempDir dir;
    const std::string sounds = dir / "sounds";
    std::filesystem::create_directories(sounds);
    for (std::string clip : {"click", "match"}) {
        std::string made = "sox '" + SoundsDir() + "/" + clip + ".wav' '" + sounds + "/" + clip + ".ogg'";
        ASSERT_EQ(std::system(made.c_str()), 0) << made << " (sox is in scripts/install-deps)";
        std::ofstream(sounds + "/" + clip + ".wav") << "not a sound";
    }
    EXPECT_GT(LoudestSample(dir / "ogg.raw", 1.0f, sounds), 1000);
}

TEST(MixerAudioTest, WithoutASoundDevicePlayingGoesOnSilentlyAfterOneLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SaidLines reported;
    auto audio = engine::sdl::OpenAudio(SoundsDir());
    std::string said = reported.Text();
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(audio, nullptr);
    audio->SetListenerVolume(0);
    audio->PlayOneShot("click");
    EXPECT_EQ(audio->ListenerVolume(), 0);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("no sound"), std::string::npos) << said;
}

// SDL_mixer is loaded when the sound opens; a machine without it plays on silently too.
TEST(MixerAudioTest, WithoutTheMixerLibraryPlayingGoesOnSilentlyAfterOneLine) {
    SaidLines reported;
    auto audio = engine::sdl::OpenAudio(SoundsDir(), "libquartet-no-such-mixer.so.0");
    std::string said = reported.Text();
    ASSERT_NE(audio, nullptr);
    audio->PlayOneShot("click");
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("no sound ("), std::string::npos) << said;
    EXPECT_NE(said.find("libquartet-no-such-mixer.so.0"), std::string::npos) << said;
}
