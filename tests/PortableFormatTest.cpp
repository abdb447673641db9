// The number conversions the browser build uses in place of floating-point to_chars/from_chars
// (missing from its C++ library) must give what the standard ones give here.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Format.h"

namespace engine {
namespace {

// Checks the portable conversions against the main ones, value by value, so the main functions
// serve as the reference instead of a table of expected results. Formatting is compared as text;
// parsing is compared first by whether a number comes back at all, then by its value.
TEST(PortableFormatTest, DoublesFormatLikeToChars) {
    const double values[] = {0.0,
                             -0.0,
                             0.5,
                             12.0,
                             1.25,
                             -3.75,
                             0.1,
                             1.0 / 3,
                             999.95,
                             1e-5,
                             1.5e-7,
                             123456789012345680.0,
                             1e22,
                             2.5e300,
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min()};
    for (double value : values) {
        EXPECT_EQ(portable::FormatDouble(value), FormatDouble(value)) << value;
        EXPECT_EQ(portable::FormatDoubleFixed(value), FormatDoubleFixed(value)) << value;
    }
    // Two literal texts pin the notation itself: the comparisons above would also pass if both
    // sides wrote an exponent.
    EXPECT_EQ(FormatDoubleFixed(1.5e-7), "0.00000015");
    EXPECT_EQ(FormatDoubleFixed(1e22), "10000000000000000000000");
}

TEST(PortableFormatTest, TextsParseLikeFromChars) {
    const char* texts[] = {"0",   "-0",    "12",     "0.5", "-3.75", "1e3", "1E-2", ".5",
                           "5.",  "1e400", "-1e400", "",    "-",     " 1",  "1 ",   "+1",
                           "--1", "0x10",  "-0x1p3", "1,5", "abc",   "1e",  "inf",  "nan"};
    for (const char* text : texts) {
        auto expected = ParseDouble(text);
        auto actual = portable::ParseDouble(text);
        // A mismatch has to end the test here, because the lines below dereference actual after
        // looking only at expected.
        ASSERT_EQ(actual.has_value(), expected.has_value()) << '"' << text << '"';
        // NaN is unequal even to itself, so for such a text only the presence of a result is
        // compared.
        if (expected && !std::isnan(*expected)) {
            EXPECT_EQ(*actual, *expected) << '"' << text << '"';
        }
    }
}

}  // namespace
}  // namespace engine
