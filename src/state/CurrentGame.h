// The game's persistent numbers and switches, read from and written to the preference store at
// every use: score, best score, coins, the high-score flag and the sound and vibration switches.
// Writing a counter refreshes its text on the game screen; the animated variants store the new
// value at once and count only the text up.
#pragma once

#include <array>
#include <string>

namespace quartet {

class CurrentGame {
public:
    static int score();
    static void SetScore(int value);
    static int bestScore();
    // Skips the write when the best text already shows the value and a best is stored.
    static void SetBestScore(int value);
    static int money();
    static void SetMoney(int value);
    // Adds coins; the count stops at the largest integer instead of wrapping round.
    static void AddMoney(int coins);
    static bool NewHighScore();
    static void SetNewHighScore(bool value);
    static bool gamePaused();
    static void SetGamePaused(bool value);
    static bool vibrate();
    static void SetVibrate(bool value);
    static bool SoundFx();
    static void SetSoundFx(bool value);
    // Each piece wears its color's symbol ("ShowSymbols", off by default).
    static bool ShowSymbols();
    static void SetShowSymbols(bool value);
    // No wobble, stretch, spin or particle bursts; the game's timing stays ("ReducedMotion"). Until
    // the player chooses, it follows the platform's wish (a browser's prefers-reduced-motion).
    static bool ReducedMotion();
    static void SetReducedMotion(bool value);
    static void SetReducedMotionDefault(bool value);
    // Play data goes to the studio's server, when the game has one ("SharePlayData", on by default).
    static bool SharePlayData();
    static void SetSharePlayData(bool value);

    // Suffix i stands for a factor of 1000 to the power i.
    static constexpr std::array<const char*, 17> Units{"",   "K",  "M",  "B",  "T",  "aa", "ab", "ac", "ad",
                                                       "ae", "af", "ag", "ah", "ai", "aj", "ak", "al"};
    // 1234 -> "1.2K": one decimal at most, the tenth rounded half away from zero.
    static std::string ShortMoney(double _value);

    // Store newValue at once, punch the text and count the text up to it in 0.2 s.
    static void AnimateScore(int newValue);
    static void AnimateHighScore(int newValue);
    // Only the texts, for a turn whose score is stored when it is over: the score shown at once,
    // or punched and counted up, and the best counted up.
    static void ShowScoreText(int value);
    static void CountScoreText(int to);
    static void CountBestText(int to);
};

}  // namespace quartet
