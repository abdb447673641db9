// Which quarters of a group are drawn as one blob: same color, same group, side by side in their
// places; a notch where a blob bends around a quarter of another color.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "look/JellyLayout.h"

using engine::Color;
using engine::Mat4;
using quartet::look::JoinQuarters;
using quartet::look::QuarterInfo;
using quartet::look::QuarterJoin;

namespace {

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

// A quarter's mesh is the upper-right quarter of the cell; quadrant q is that turned q quarter
// turns clockwise (0 upper right, 1 lower right, 2 lower left, 3 upper left).
QuarterInfo Quarter(const void* group, int quadrant, Color color, bool settled = true) {
    return {group, Mat4::RotationZ(-90.0f * static_cast<float>(quadrant)), color, settled};
}

std::vector<QuarterJoin> Join(const std::vector<QuarterInfo>& quarters) { return JoinQuarters(quarters); }

}  // namespace

TEST(JellyLayoutTest, QuartersOfOneColorInOneGroupFormOneBlobWithoutNotches) {
    int group = 0;
    auto joins = Join({Quarter(&group, 0, kRed), Quarter(&group, 1, kRed), Quarter(&group, 2, kRed),
                       Quarter(&group, 3, kRed)});
    for (int q = 0; q < 4; ++q) {
        EXPECT_EQ(joins[q].quadrant, q);
        EXPECT_TRUE(joins[q].joinX && joins[q].joinY) << q;
        EXPECT_FALSE(joins[q].notch) << q;
        EXPECT_EQ(joins[q].blob, joins[0].blob);
    }
}

TEST(JellyLayoutTest, HalvesJoinAlongTheirOwnSideOnly) {
    int group = 0;
    // Right half red (quadrants 0 and 1), left half blue.
    auto joins = Join({Quarter(&group, 0, kRed), Quarter(&group, 1, kRed), Quarter(&group, 2, kBlue),
                       Quarter(&group, 3, kBlue)});
    for (int q = 0; q < 4; ++q) {
        // Each quarter's partner in its half lies across exactly one of its two inner edges.
        EXPECT_NE(joins[q].joinX, joins[q].joinY) << q;
        EXPECT_FALSE(joins[q].notch);
    }
    EXPECT_EQ(joins[0].blob, joins[1].blob);
    EXPECT_EQ(joins[2].blob, joins[3].blob);
    EXPECT_NE(joins[0].blob, joins[2].blob);
}

TEST(JellyLayoutTest, ABlobBendingAroundAnotherColorGetsANotchAtTheBend) {
    int group = 0;
    auto joins = Join({Quarter(&group, 0, kRed), Quarter(&group, 1, kRed), Quarter(&group, 2, kRed),
                       Quarter(&group, 3, kGreen)});
    EXPECT_TRUE(joins[1].joinX && joins[1].joinY);
    EXPECT_TRUE(joins[1].notch);  // its diagonal partner is the green quarter
    EXPECT_FALSE(joins[0].notch);
    EXPECT_FALSE(joins[3].joinX || joins[3].joinY);
    EXPECT_NE(joins[3].blob, joins[0].blob);
}

TEST(JellyLayoutTest, FlyingPiecesAndOtherGroupsNeverJoin) {
    int a = 0, b = 0;
    auto joins = Join(
        {Quarter(&a, 0, kRed), Quarter(&a, 1, kRed, false), Quarter(&b, 3, kRed), Quarter(&b, 2, kBlue)});
    EXPECT_EQ(joins[1].quadrant, -1);  // thrown: off its place
    EXPECT_FALSE(joins[0].joinX || joins[0].joinY);
    EXPECT_FALSE(joins[2].joinX || joins[2].joinY);
    EXPECT_NE(joins[0].blob, joins[2].blob);
    // A quarter lifted off its place (popping in from behind) is not in a quadrant either.
    Mat4 lifted = Mat4::Translation({0, 0, 0.3f});
    auto popping = Join({{&a, lifted, kRed, true}, Quarter(&a, 1, kRed)});
    EXPECT_EQ(popping[0].quadrant, -1);
    EXPECT_FALSE(popping[1].joinY);
}
