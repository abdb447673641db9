// Which difficulty entry a score selects, and what a chosen entry inherits.
#include <gtest/gtest.h>

#include "game/Difficulty.h"

namespace quartet {
namespace {

using Json = nlohmann::json;

// Builds small level documents in memory and checks what ChooseDifficulty makes of them at a given
// score. Level wraps a list of entries in a document, and Entry makes a complete entry for it.
// ChosenColorCount reduces the result to one number for the table of thresholds; the other tests
// read the returned Difficulty directly, or expect no value when the level is unusable.
Json Level(Json entries) { return Json{{"boardSize", 4}, {"difficultyLevels", std::move(entries)}}; }

// Each entry's colorCount identifies it, so the chosen entry can be read off the result.
Json Entry(double threshold, int colorCount) {
    // The threshold is a double so that fractional values can be tested; the single shape at 100
    // percent just makes the entry complete, so nothing is inherited.
    return Json{{"scoreThreshold", threshold},
                {"colorCount", colorCount},
                {"shapeTypes", {1}},
                {"shapePercents", {100}}};
}

int ChosenColorCount(const Json& level, int score) {
    std::optional<Difficulty> d = ChooseDifficulty(level, score);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a missing result is
    // recorded here and returned as -1, which matches no expected count.
    EXPECT_TRUE(d.has_value());
    return d ? d->colorCount : -1;
}

TEST(DifficultyTest, ScoreSelectsHighestThresholdReached) {
    struct Case {
        Json entries;
        int score;
        int expected;
    };
    // At 249 the thresholds 0 and 100 are reached and 250 is not, so 100 wins and the count is 2.
    // In the last row 100.5 is cut to 100, so a score of 100 already reaches it.
    const Case cases[] = {
        {{Entry(0, 1), Entry(100, 2), Entry(250, 3)}, 0, 1},
        {{Entry(0, 1), Entry(100, 2), Entry(250, 3)}, 99, 1},
        {{Entry(0, 1), Entry(100, 2), Entry(250, 3)}, 100, 2},
        {{Entry(0, 1), Entry(100, 2), Entry(250, 3)}, 249, 2},
        {{Entry(0, 1), Entry(100, 2), Entry(250, 3)}, 250, 3},
        {{Entry(0, 1), Entry(100, 2), Entry(250, 3)}, 100000, 3},
        // Unsorted files choose by threshold, not position.
        {{Entry(250, 3), Entry(0, 1), Entry(100, 2)}, 120, 2},
        // Below every threshold: the largest threshold, not the smallest.
        {{Entry(50, 1), Entry(100, 2)}, 10, 2},
        // Equal thresholds: the later entry.
        {{Entry(0, 1), Entry(0, 2)}, 5, 2},
        {{Entry(100, 1), Entry(100, 2), Entry(0, 3)}, 150, 2},
        // 99.9 is read as 99.
        {{Entry(0, 1), Entry(99.9, 2)}, 99, 2},
        {{Entry(0, 1), Entry(100.5, 2)}, 100, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChosenColorCount(Level(c.entries), c.score), c.expected)
            << c.entries.dump() << " at score " << c.score;
}

TEST(DifficultyTest, MissingKeysComeFromTheLargestThresholdThatHasThem) {
    Json entries = {
        {{"scoreThreshold", 0}, {"colorCount", 2}, {"shapeTypes", {1}}, {"shapePercents", {100}}},
        {{"scoreThreshold", 100}},
        {{"scoreThreshold", 500}, {"colorCount", 6}, {"shapeTypes", {1, 2}}},
        {{"scoreThreshold", 900}, {"shapePercents", {60, 40}}},
        // Never chosen and never a source: it has no threshold.
        {{"colorCount", 9}, {"shapeTypes", {4}}, {"shapePercents", {100}}},
    };
    // Score 150 selects the entry at 100, which holds only its threshold. Each missing key is then
    // looked up separately: colorCount and shapeTypes come from 500, and shapePercents from 900,
    // the largest threshold that has them.
    std::optional<Difficulty> d = ChooseDifficulty(Level(entries), 150);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->colorCount, 6);  // from threshold 500, above the score, not from threshold 0
    EXPECT_EQ(d->shapeTypes, (std::vector<int>{1, 2}));
    EXPECT_EQ(d->shapePercents, (std::vector<int>{60, 40}));

    // The entry at 0 is complete, so its own values stand although higher thresholds hold the same
    // keys.
    d = ChooseDifficulty(Level(entries), 0);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->colorCount, 2);
    EXPECT_EQ(d->shapePercents, (std::vector<int>{100}));
}

// The fractions tell truncation from rounding: 3.9, 1.7 and 70.9 would round to 4, 2 and 71, but
// must give 3, 1 and 70.
TEST(DifficultyTest, NumbersAreTruncatedTowardZero) {
    Json entries = {{{"scoreThreshold", 0},
                     {"colorCount", 3.9},
                     {"shapeTypes", {1.7, 2.2}},
                     {"shapePercents", {70.9, 30.1}}}};
    std::optional<Difficulty> d = ChooseDifficulty(Level(entries), 0);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->colorCount, 3);
    EXPECT_EQ(d->shapeTypes, (std::vector<int>{1, 2}));
    EXPECT_EQ(d->shapePercents, (std::vector<int>{70, 30}));
}

// A malformed entry spoils the whole level, even beside a sound one that the score would select: a
// threshold given as text, or a bare 7 in the list. An entry with no threshold is merely passed
// over, so it gives nothing only when no other entry is left.
TEST(DifficultyTest, UnusableLevelsGiveNothing) {
    const Json levels[] = {
        Json::array(),
        Json{{"boardSize", 4}},
        Level(Json::object()),
        Level(Json::array()),
        Level({{{"colorCount", 2}, {"shapeTypes", {1}}, {"shapePercents", {100}}}}),
        Level({{{"scoreThreshold", 0}, {"shapeTypes", {1}}, {"shapePercents", {100}}}}),
        Level({Entry(0, 2), {{"scoreThreshold", "100"}}}),
        Level({{{"scoreThreshold", 0}, {"colorCount", 2}, {"shapeTypes", 1}, {"shapePercents", {100}}}}),
        Level({{{"scoreThreshold", 0}, {"colorCount", 2}, {"shapeTypes", {"1"}}, {"shapePercents", {100}}}}),
        Level({Entry(0, 2), 7}),
    };
    for (const Json& level : levels) EXPECT_FALSE(ChooseDifficulty(level, 0).has_value()) << level.dump();
}

}  // namespace
}  // namespace quartet
