// Gamepad rumble for the game's impacts: light short and weak, medium longer and stronger, and
// nothing at all while the vibration switch is off.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/RumbleHaptics.h"

using engine::HapticImpact;
using engine::sdl::RumbleHaptics;

TEST(RumbleHapticsTest, ImpactsRumbleByStrengthAndTheSwitchSilencesThem) {
    struct Shake {
        float strength;
        unsigned milliseconds;
    };
    std::vector<Shake> shakes;
    RumbleHaptics haptics([&](float s, unsigned ms) { shakes.push_back({s, ms}); });
    haptics.Impact(HapticImpact::Light);
    haptics.Impact(HapticImpact::Medium);
    ASSERT_EQ(shakes.size(), 2u);
    EXPECT_GT(shakes[0].strength, 0);
    EXPECT_LT(shakes[0].strength, shakes[1].strength);
    EXPECT_LT(shakes[0].milliseconds, shakes[1].milliseconds);
    EXPECT_LE(shakes[1].strength, 1);

    haptics.SetEnabled(false);
    haptics.Impact(HapticImpact::Light);
    haptics.Impact(HapticImpact::Medium);
    EXPECT_EQ(shakes.size(), 2u);
    haptics.SetEnabled(true);
    haptics.Impact(HapticImpact::Medium);
    EXPECT_EQ(shakes.size(), 3u);

    RumbleHaptics noPads({});  // no gamepad code at all: nothing to call
    noPads.Impact(HapticImpact::Medium);
}
