// The text form of stored preferences used by string-only stores (the browser's localStorage).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/PrefValueText.h"

namespace engine {
namespace {

// Each value must return with its type as well as its content. The string "i:12" has to decode as
// that string, not as the integer 12, so the encoding must mark strings too. The two ends of the
// 64-bit range would expose any conversion through a narrower type.
TEST(PrefValueTextTest, ValuesComeBackAsTheyWentIn) {
    const PrefValue values[] = {
        PrefValue(std::int64_t{0}),
        PrefValue(std::int64_t{-42}),
        PrefValue(std::numeric_limits<std::int64_t>::max()),
        PrefValue(std::numeric_limits<std::int64_t>::min()),
        PrefValue(std::string()),
        PrefValue(std::string("i:12")),  // a string that looks like an encoded integer
        PrefValue(std::string("line\nbreak \"quoted\" \xC3\xA9")),
    };
    for (const PrefValue& value : values) {
        std::string problem;
        auto decoded = DecodePrefValue(EncodePrefValue(value), problem);
        // Stops the test here on a refused text, because the next line dereferences the result.
        ASSERT_TRUE(decoded) << EncodePrefValue(value) << ": " << problem;
        EXPECT_EQ(*decoded, value) << EncodePrefValue(value);
    }
}

TEST(PrefValueTextTest, DamagedTextsAreRefusedWithAReason) {
    // "i: 12" and "i:+5" are forms that strtoll would accept, so the decoder must be stricter. The
    // 20-digit number lies above the int64 maximum of about 9.2e18.
    const char* damaged[] = {
        "", "i", "12", "x:1", "i:", "i:12a", "i: 12", "i:+5", "i:1.5", "i:99999999999999999999", "S:text"};
    for (const char* text : damaged) {
        std::string problem;
        EXPECT_FALSE(DecodePrefValue(text, problem)) << '"' << text << '"';
        EXPECT_FALSE(problem.empty()) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace engine
