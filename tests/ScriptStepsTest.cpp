// Script steps parse strictly.
#include <gtest/gtest.h>

#include "app/ScriptSteps.h"

using namespace quartet;

TEST(ScriptStepsTest, GoodStepsParseIntoTheirKinds) {
    auto steps = ParseScriptSteps(
        {"L", "U", "R", "D", "drag:150,-149", "wait:1.5", "focus", "restart", "tap:settings", "tap:level=3"});
    ASSERT_TRUE(steps) << steps.error();
    auto& s = *steps;
    // A letter becomes a drag of 300 units, with y pointing up: U is +300 and D is -300.
    EXPECT_EQ(s[0].delta, (engine::Vec2{-300, 0}));
    EXPECT_EQ(s[1].delta, (engine::Vec2{0, 300}));
    EXPECT_EQ(s[3].delta, (engine::Vec2{0, -300}));
    EXPECT_EQ(s[4].kind, ScriptStep::Kind::Drag);
    EXPECT_EQ(s[4].delta, (engine::Vec2{150, -149}));
    EXPECT_EQ(s[5].seconds, 1.5f);
    EXPECT_EQ(s[6].kind, ScriptStep::Kind::Focus);
    EXPECT_EQ(s[7].kind, ScriptStep::Kind::Restart);
    EXPECT_EQ(s[8].target, "settings");
    // "level=3" is turned into "level-3", while a plain name such as "settings" is kept as it is.
    EXPECT_EQ(s[9].target, "level-3");
}

// Some of these are valid numbers and still refused: 1e9 as a wait, nan as a drag and 0 as a
// level. The good "L" in front shows that the error quotes the failing step and not the first; the
// empty step must appear as "".
TEST(ScriptStepsTest, BadStepsNameThemselves) {
    for (const char* bad : {"l", "X", "", "wait:", "wait:-1", "wait:abc", "wait:1e9", "drag:1", "drag:a,b",
                            "drag:nan,0", "tap:", "tap:nothing", "tap:level=0", "tap:level=x", "jump:1"}) {
        auto r = ParseScriptSteps({"L", bad});
        ASSERT_FALSE(r) << bad;
        EXPECT_NE(r.error().find(std::string("\"") + bad + "\""), std::string::npos) << r.error();
    }
}
