// Impacts as vibration pulses (the browser's navigator.vibrate): lengths and the switch.
#include <gtest/gtest.h>

#include <vector>

#include "platform/PulseHaptics.h"

namespace engine {
namespace {

// An impact while switched off is dropped, not saved for later: of the four impacts the second
// Medium leaves no pulse, and switching on again adds none, which gives 10, 25, 10.
TEST(PulseHapticsTest, LightAndMediumImpactsBuzzForTheirLengthsOnlyWhileEnabled) {
    std::vector<int> pulses;
    PulseHaptics haptics([&](int ms) { pulses.push_back(ms); });
    haptics.Impact(HapticImpact::Light);
    haptics.Impact(HapticImpact::Medium);
    haptics.SetEnabled(false);
    haptics.Impact(HapticImpact::Medium);
    haptics.SetEnabled(true);
    haptics.Impact(HapticImpact::Light);
    EXPECT_EQ(pulses, (std::vector<int>{10, 25, 10}));
}

// The switch is independent of the vibrator: with none given, Enabled() still reports true.
TEST(PulseHapticsTest, WithoutAVibratorImpactsDoNothing) {
    PulseHaptics haptics(nullptr);
    haptics.Impact(HapticImpact::Medium);
    EXPECT_TRUE(haptics.Enabled());
}

}  // namespace
}  // namespace engine
