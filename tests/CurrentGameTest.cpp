// Stored counters and switches: defaults, the boolean rule, the best-score rule, the short coin
// format and the counting animations.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "EngineFixture.h"
#include "GameFixture.h"
#include "platform/Rendering.h"
#include "state/CurrentGame.h"
#include "state/StoredKeys.h"

using namespace quartet;

// Checks the static getters and setters of CurrentGame against the preference store behind them
// and, where a counter has a text, against the screen. This fixture adds nothing to EngineTest:
// the defaults and switches need only an app with in-memory services. The second fixture starts a
// level first, because its tests compare stored numbers with the score, best and money texts.
// ShortMoney is a plain conversion and runs without a fixture.
class CurrentGameStoreTest : public EngineTest {};

// An absent key differs from a stored 0: with nothing stored three of the switches read as on,
// while a stored 0 reads as off.
TEST_F(CurrentGameStoreTest, AFreshInstallReadsTheDefaults) {
    EXPECT_EQ(CurrentGame::score(), 0);
    EXPECT_EQ(CurrentGame::bestScore(), 0);
    EXPECT_EQ(CurrentGame::money(), 0);
    EXPECT_TRUE(CurrentGame::NewHighScore());
    EXPECT_TRUE(CurrentGame::vibrate());
    EXPECT_TRUE(CurrentGame::SoundFx());
    EXPECT_FALSE(CurrentGame::gamePaused());
}

TEST_F(CurrentGameStoreTest, ASwitchIsOnOnlyWhenItsStoredNumberIsOne) {
    const std::pair<const char*, bool (*)()> switches[] = {{keys::kNewHighScore, CurrentGame::NewHighScore},
                                                           {keys::kGamePaused, CurrentGame::gamePaused},
                                                           {keys::kVibrate, CurrentGame::vibrate},
                                                           {keys::kSoundFx, CurrentGame::SoundFx}};
    for (const auto& [key, read] : switches)
        for (auto [stored, on] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
            // Writes the number straight to the store, past the setters, so values such as 2 and
            // -1 that no bool produces are covered too.
            app.prefs().SetInt(key, stored);
            EXPECT_EQ(read(), on) << key << " = " << stored;
        }
}

// Each setter has two effects, the stored number and the live device state; dropping either would
// leave the setting wrong now or after a restart.
TEST_F(CurrentGameStoreTest, TheSwitchesReachTheListenerAndTheHaptics) {
    CurrentGame::SetSoundFx(false);
    EXPECT_EQ(app.audio().ListenerVolume(), 0.0f);
    EXPECT_EQ(app.prefs().GetInt(keys::kSoundFx), 0);
    CurrentGame::SetSoundFx(true);
    EXPECT_EQ(app.audio().ListenerVolume(), 1.0f);
    CurrentGame::SetVibrate(false);
    EXPECT_FALSE(app.haptics().Enabled());
    EXPECT_EQ(app.prefs().GetInt(keys::kVibrate), 0);
}

TEST(CurrentGameShortMoneyTest, AbbreviatesByThousandsRoundingTheTenthHalfAwayFromZero) {
    // The ties catch plain printf rounding: 1150 / 1000 is stored just below 1.15 and 12.25 is an
    // exact tie, so "%.1f" would give 1.1 and 12.2. The suffix is picked before rounding: 999999
    // is 999.999 thousands, which rounds to "1000K", not "1M".
    const std::pair<double, const char*> cases[] = {
        {0, "0"},        {999, "999"},      {1000, "1K"},         {1234, "1.2K"},
        {1250, "1.3K"},  {1150, "1.2K"},    {1050, "1.1K"},       {45678, "45.7K"},
        {1000000, "1M"}, {999999, "1000K"}, {2147483647, "2.1B"}, {-5, "0"},
        {12.25, "12.3"}, {0.04, "0"},       {1e51, "1000al"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(CurrentGame::ShortMoney(value), text) << value;
}

class CurrentGameScreenTest : public GameTest {
protected:
    // The tutorial flag, level file and stored block must all be in place before StartGame, since
    // the game starts from them.
    void SetUp() override {
        SkipTutorial();
        WriteLevel(1, SimpleLevel());
        prefs().SetString("0,0", "0,0,1,False");
        StartGame();
    }
};

TEST_F(CurrentGameScreenTest, TheBestScoreIsSkippedOnlyWhenItsTextMatchesAndABestIsStored) {
    CurrentGame::SetBestScore(50);
    EXPECT_EQ(level().bestText->text, "50");
    EXPECT_EQ(prefs().GetInt(keys::kBestScore), 50);

    // Changing the store behind the text makes a skipped call visible: 70 survives only if
    // SetBestScore(50) returns without writing.
    prefs().SetInt(keys::kBestScore, 70);  // the text still shows 50
    CurrentGame::SetBestScore(50);
    EXPECT_EQ(prefs().GetInt(keys::kBestScore), 70);

    CurrentGame::SetBestScore(20);  // lower values are accepted
    EXPECT_EQ(prefs().GetInt(keys::kBestScore), 20);
    EXPECT_EQ(level().bestText->text, "20");

    prefs().SetInt(keys::kBestScore, 0);
    level().bestText->text = "0";
    CurrentGame::SetBestScore(0);  // a stored 0 never skips
    EXPECT_TRUE(prefs().HasKey(keys::kBestScore));
}

TEST_F(CurrentGameScreenTest, CountersWriteTheirTexts) {
    CurrentGame::SetScore(120);
    // The store keeps the exact 45678, while the text gets the short form: 45.678 thousands, shown
    // as 45.7K.
    CurrentGame::SetMoney(45678);
    EXPECT_EQ(level().scoreText->text, "120");
    EXPECT_EQ(level().moneyText->text, "45.7K");
    EXPECT_EQ(prefs().GetInt(keys::kMoney), 45678);
}

// A quit in the middle of the count must find the real values stored, never one passed through.
TEST_F(CurrentGameScreenTest, AnimatedScoresStoreAtOnceAndCountOnlyTheirTexts) {
    CurrentGame::SetScore(10);
    CurrentGame::SetBestScore(15);
    CurrentGame::AnimateScore(30);
    CurrentGame::AnimateHighScore(30);
    // Checked before any frame runs, so the stored values cannot depend on the animation.
    EXPECT_EQ(CurrentGame::score(), 30);
    EXPECT_EQ(CurrentGame::bestScore(), 30);
    engine::GameObject& scoreObject = level().scoreText->gameObject();
    runner->Step(4);
    std::optional<int> midway = engine::ParseInt(level().scoreText->text);
    ASSERT_TRUE(midway);
    EXPECT_GT(*midway, 10);
    EXPECT_LT(*midway, 30);
    EXPECT_GT(*engine::ParseInt(level().bestText->text), 15);
    EXPECT_LT(*engine::ParseInt(level().bestText->text), 30);
    EXPECT_EQ(CurrentGame::score(), 30);
    EXPECT_EQ(CurrentGame::bestScore(), 30);
    // The distance from 1 is taken as an absolute value because the swing may be above or below
    // normal size at this frame.
    EXPECT_GT(std::abs(scoreObject.localScale.x - 1.0f), 0.05f);  // swinging
    // Long enough for both counts to end on their targets and for the swing to return to normal
    // size.
    runner->StepSeconds(0.2f);
    EXPECT_EQ(CurrentGame::score(), 30);
    EXPECT_EQ(level().scoreText->text, "30");
    EXPECT_EQ(CurrentGame::bestScore(), 30);
    EXPECT_EQ(level().bestText->text, "30");
    EXPECT_EQ(scoreObject.localScale, engine::Vec3::One());
}
