// Level files: the reasons a broken file is refused, and the shipped levels all being playable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/Difficulty.h"
#include "game/LevelFile.h"
#include "game/LevelGoal.h"
#include "game/LevelNumber.h"
#include "platform/Format.h"

namespace quartet {
namespace {

// A valid level of three entries; each case swaps in one broken part.
std::string LevelText(const std::string& boardSize, const std::string& entries) {
    // Both parts are pasted in as raw JSON, so a case can put a string, an object or nothing at
    // all where a number or a list belongs.
    return "{\"boardSize\": " + boardSize + ", \"difficultyLevels\": [" + entries + "]}";
}

// The only one of the three with every part, so a level holding just this entry is valid and each
// broken case can be built around it.
const std::string kEntry0 =
    R"({"scoreThreshold": 0, "colorCount": 3, "shapeTypes": [1, 2], "shapePercents": [80, 20]})";
// Has no shapes of its own and takes both lists from another entry.
const std::string kEntry1 = R"({"scoreThreshold": 100, "colorCount": 4})";
// Has no colorCount. As the highest threshold it is also the entry from which the middle one
// inherits its shapes.
const std::string kEntry2 =
    R"({"scoreThreshold": 250, "shapeTypes": [1, 2, 3], "shapePercents": [50, 30, 20]})";

// The single entry is valid, so a refusal can only be about the goal.
std::string WithGoal(const std::string& goal) {
    return "{\"boardSize\": 4, \"goal\": " + goal + ", \"difficultyLevels\": [" + kEntry0 + "]}";
}

// Puts the entry under test in the middle, so its problems are reported as difficultyLevels[1] and
// whatever it lacks is inherited from its neighbours.
std::string Entries(const std::string& second) { return kEntry0 + ", " + second + ", " + kEntry2; }

TEST(LevelFileTest, AcceptsAValidLevelAndTruncatesTheBoardSize) {
    // The fraction is dropped, not rounded: 4.7 gives a board of 4.
    engine::Result<nlohmann::json> level = ParseAndValidateLevel(LevelText("4.7", Entries(kEntry1)));
    ASSERT_TRUE(level.ok()) << level.error();
    EXPECT_EQ(ReadLevelNumber((*level)["boardSize"]), 4);
    // Block type 4 needs four colors, yet three are accepted here because the type has 0 percent
    // and is not listed first. The table of refusals below holds the same type listed first.
    EXPECT_TRUE(
        ParseAndValidateLevel(
            LevelText(
                "4",
                Entries(
                    R"({"scoreThreshold": 100, "colorCount": 3, "shapeTypes": [1, 2, 4], "shapePercents": [70, 30, 0]})")))
            .ok());
    EXPECT_FALSE(LevelGoal::Of(*level)) << "no goal: endless";
    // Two stars may share a score. At 500 both are earned at once, so the next one to aim for is
    // 2000, and from 2000 on there is none.
    engine::Result<nlohmann::json> goal =
        ParseAndValidateLevel(WithGoal(R"({"score": 500, "stars": [500, 500, 2000]})"));
    ASSERT_TRUE(goal.ok()) << goal.error();
    std::optional<LevelGoal> g = LevelGoal::Of(*goal);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->score, 500);
    EXPECT_EQ(g->StarsFor(499), 0);
    EXPECT_EQ(g->StarsFor(500), 2) << "two stars at one score";
    EXPECT_EQ(g->NextStarAfter(500), 2000);
    EXPECT_EQ(g->StarsFor(2000), 3);
    EXPECT_FALSE(g->NextStarAfter(2000));
    // A score of 120 chooses the entry of threshold 100, which brings its own 4 colors. Its shapes
    // come from the entry of threshold 250, the highest that lists any, and not from the entry
    // below it: [1, 2, 3] rather than [1, 2].
    std::optional<Difficulty> d = ChooseDifficulty(*level, 120);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->colorCount, 4);
    EXPECT_EQ(d->shapeTypes, (std::vector<int>{1, 2, 3}));
}

// The reason names the exact place in the file, and the texts are compared word for word, so a
// change of wording in the validator has to be made here too.
TEST(LevelFileTest, RefusesBrokenLevelsWithAReason) {
    struct Case {
        std::string text;
        std::string reason;  // the whole reason, or its start when it ends with "..."
    };
    const std::string e = kEntry0;
    // Only the first problem is returned. Where a text holds two, such as the percents 150 and
    // -50, the expected reason is that of the first. Numbers lose their fraction before they are
    // judged: a board of 0.9 counts as 0, and the percents 60.9 and 39.9 count as 60 and 39, which
    // makes 99.
    const Case cases[] = {
        {"{\"boardSize\": 4,", "not valid JSON: ..."},
        {"", "not valid JSON: ..."},
        {"[1, 2]", "the top level is not a JSON object"},
        // Only the last of a key given twice would count: the file says two things at once.
        {R"({"boardSize": 4, "boardSize": 5, "difficultyLevels": [)" + e + "]}",
         "boardSize is given more than once"},
        {LevelText("4", e + R"(, {"scoreThreshold": 5, "colorCount": 2, "colorCount": 3})"),
         "difficultyLevels[1].colorCount is given more than once"},
        {R"({"difficultyLevels": [)" + e + "]}", "boardSize is missing"},
        {LevelText("\"4\"", e), "boardSize is not a number"},
        {LevelText("0", e), "boardSize is 0, not 1 or more"},
        {LevelText("0.9", e), "boardSize is 0, not 1 or more"},
        {LevelText("-3", e), "boardSize is -3, not 1 or more"},
        {LevelText("13", e), "boardSize is 13, larger than the 12 cells a side the screen can show"},
        {R"({"boardSize": 4})", "difficultyLevels is missing"},
        {R"({"boardSize": 4, "difficultyLevels": {}})", "difficultyLevels is not an array"},
        {LevelText("4", ""), "no entry of difficultyLevels has scoreThreshold"},
        {LevelText("4", R"({"colorCount": 3, "shapeTypes": [1], "shapePercents": [100]})"),
         "no entry of difficultyLevels has scoreThreshold"},
        {LevelText("4", R"({"scoreThreshold": 0, "shapeTypes": [1], "shapePercents": [100]})"),
         "no entry of difficultyLevels has both scoreThreshold and colorCount"},
        {LevelText("4", R"({"scoreThreshold": 0, "colorCount": 2, "shapePercents": [100]},
                            {"shapeTypes": [1]})"),
         "no entry of difficultyLevels has both scoreThreshold and shapeTypes"},
        {LevelText("4", Entries("3")), "difficultyLevels[1] is not an object"},
        {LevelText("4", Entries(R"({"scoreThreshold": "100"})")),
         "difficultyLevels[1].scoreThreshold is not a number"},
        {LevelText("4", Entries(R"({"scoreThreshold": 1e12})")),
         "difficultyLevels[1].scoreThreshold is 1e+12, out of range"},
        {LevelText("4", Entries(R"({"scoreThreshold": 100, "colorCount": [4]})")),
         "difficultyLevels[1].colorCount is not a number"},
        {LevelText("4", Entries(R"({"scoreThreshold": 100, "colorCount": 0})")),
         "difficultyLevels[1].colorCount is 0, not 1 to 9"},
        {LevelText("4", Entries(R"({"scoreThreshold": 100, "colorCount": 10})")),
         "difficultyLevels[1].colorCount is 10, not 1 to 9"},
        {LevelText("4", Entries(R"({"scoreThreshold": 100, "shapeTypes": 1, "shapePercents": [100]})")),
         "difficultyLevels[1].shapeTypes is not an array of numbers"},
        {LevelText("4",
                   Entries(R"({"scoreThreshold": 100, "shapeTypes": [1, true], "shapePercents": [50, 50]})")),
         "difficultyLevels[1].shapeTypes[1] is not a number"},
        {LevelText("4",
                   Entries(R"({"scoreThreshold": 100, "shapeTypes": [1, 5], "shapePercents": [50, 50]})")),
         "difficultyLevels[1].shapeTypes[1] is 5, not a block type 1 to 4"},
        {LevelText("4", Entries(R"({"scoreThreshold": 100, "shapeTypes": [0], "shapePercents": [100]})")),
         "difficultyLevels[1].shapeTypes[0] is 0, not a block type 1 to 4"},
        {LevelText("4", Entries(R"({"scoreThreshold": 100, "shapePercents": [60, "40"]})")),
         "difficultyLevels[1].shapePercents[1] is not a number"},
        {LevelText("4", Entries(R"({"scoreThreshold": 100, "shapePercents": [150, -50]})")),
         "difficultyLevels[1].shapePercents[0] is 150, not 0 to 100"},
        {LevelText("4", Entries(R"({"scoreThreshold": 100, "shapePercents": [60, 30]})")),
         "difficultyLevels[1].shapePercents sums to 90, not 100"},
        {LevelText("4", Entries(R"({"scoreThreshold": 100, "shapePercents": [60.9, 39.9]})")),
         "difficultyLevels[1].shapePercents sums to 99, not 100"},
        // Own types, inherited percents: entry 1 takes [50, 30, 20] from threshold 250.
        {LevelText("4", Entries(R"({"scoreThreshold": 100, "shapeTypes": [1, 2]})")),
         "difficultyLevels[1]: shapeTypes has 2 entries but shapePercents inherited from "
         "difficultyLevels[2] has 3"},
        {LevelText("4", Entries(R"({"scoreThreshold": 100, "shapeTypes": [1, 2], "shapePercents": [100]})")),
         "difficultyLevels[1]: shapeTypes has 2 entries but shapePercents has 1"},
        {LevelText(
             "4",
             Entries(
                 R"({"scoreThreshold": 100, "colorCount": 3, "shapeTypes": [1, 4], "shapePercents": [50, 50]})")),
         "difficultyLevels[1].colorCount is 3, too few for block type 4 in shapeTypes (needs 4 "
         "colors)"},
        // Type 4 listed with 0 percent after the first entry is never drawn, so 3 colors do;
        // listed first it can be drawn.
        {LevelText(
             "4",
             Entries(
                 R"({"scoreThreshold": 100, "colorCount": 3, "shapeTypes": [4, 1], "shapePercents": [0, 100]})")),
         "difficultyLevels[1].colorCount is 3, too few for block type 4 in shapeTypes (needs 4 "
         "colors)"},
        // Entry 2 has no colorCount of its own: it takes 3 from entry 1, the largest threshold
        // with one, not enough for its type 4.
        {LevelText(
             "4",
             kEntry0 +
                 R"(, {"scoreThreshold": 100, "colorCount": 3, "shapeTypes": [1, 2], "shapePercents": [50, 50]},
                         {"scoreThreshold": 250, "shapeTypes": [1, 4], "shapePercents": [50, 50]})"),
         "difficultyLevels[2]: colorCount inherited from difficultyLevels[1] is 3, too few for "
         "block type 4 in shapeTypes (needs 4 colors)"},
        {WithGoal("[]"), "goal is not an object with score and stars"},
        {WithGoal(R"({"stars": [5, 6, 7]})"), "goal.score is missing"},
        {WithGoal(R"({"score": 0, "stars": [5, 6, 7]})"), "goal.score is not a whole number of 1 or more"},
        {WithGoal(R"({"score": 500})"), "goal.stars is missing"},
        {WithGoal(R"({"score": 500, "stars": [500, 900]})"), "goal.stars is not a list of three scores"},
        {WithGoal(R"({"score": 500, "stars": [500, "a", 900]})"),
         "goal.stars[1] is not a whole number of 1 or more"},
        {WithGoal(R"({"score": 500, "stars": [400, 900, 1200]})"),
         "goal.stars[0] is 400, not the goal's score 500"},
        {WithGoal(R"({"score": 500, "stars": [500, 1200, 900]})"),
         "goal.stars[2] is 900, below the star before it (1200)"},
    };
    for (const Case& c : cases) {
        engine::Result<nlohmann::json> level = ParseAndValidateLevel(c.text);
        // Stops here, because the error below can be read only from a refused level.
        ASSERT_FALSE(level.ok()) << c.text;
        const std::string& error = level.error();
        // A reason has to fit on one line, also where it carries the message of the JSON parser.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // Parser messages are compared only by their start, since the rest is the library's own
        // wording. The length check keeps a reason of nothing but dots from matching every error.
        if (c.reason.size() > 3 && c.reason.ends_with("..."))
            EXPECT_TRUE(error.starts_with(c.reason.substr(0, c.reason.size() - 3)))
                << c.text << " gave: " << error;
        else
            EXPECT_EQ(error, c.reason) << c.text;
    }
}

// Every repeated key is named where it stands, however deep, and in objects of many keys too.
TEST(LevelFileTest, EveryKeyGivenTwiceIsNamedWhereItStands) {
    std::string many = "{";
    // Keys k0 to k39, each followed by a comma, so that the two repeats can be appended directly.
    // One repeats an early key and the other the very last.
    for (int k = 0; k < 40; ++k) many += "\"k" + engine::FormatInt(k) + "\": 1, ";
    many += "\"k3\": 2, \"k39\": 2}";
    // Problems are listed in the order in which the repeats stand in the text: the inner b comes
    // before the outer a, whose second use follows later. The last case uses one key in several
    // objects, which is no repeat.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {R"({"a": {"b": [{"c": 1}, {"c": 1, "d": 2, "c": 3}]}, "e": 1})",
         {"a.b[1].c is given more than once"}},
        {R"({"a": [[1, {"b": 1, "b": 1}], {"b": 1}], "a": 2})",
         {"a[0][1].b is given more than once", "a is given more than once"}},
        {many, {"k3 is given more than once", "k39 is given more than once"}},
        {R"({"a": {"b": 1}, "c": {"b": 1}, "d": [{"b": 1}, {"b": 2}]})", {}},
    };
    for (const auto& [text, expected] : cases) {
        std::vector<std::string> errors;
        std::optional<nlohmann::json> read = ReadJsonObject(text, errors);
        // A repeated key does not stop the reading. The object is still returned, so a caller
        // learns of the repeat only from the list of errors.
        EXPECT_TRUE(read.has_value()) << text;
        EXPECT_EQ(errors, expected) << text;
    }
}

// The order is part of the result: the board size first, then what is wrong within each entry,
// then what is wrong once inherited parts are filled in.
TEST(LevelFileTest, ListsEveryProblemAndTheGameShowsTheFirst) {
    // Problems in the board size, in two entries and in the resolved difficulty of two more.
    const std::string text =
        LevelText("0", kEntry0 + R"(, {"scoreThreshold": 100, "colorCount": 0, "shapeTypes": [9, 1]}, "x",
                         {"scoreThreshold": 250, "shapeTypes": [1, 2, 3]}, {"scoreThreshold": 300, "colorCount": 4})");
    // Entry 3 has three types of its own but takes its two percents from entry 0, the only one
    // that has any. Entry 4 has neither list: its types come from entry 3, the highest threshold
    // with types, and its percents from entry 0, so it fails in the same way.
    FileCheck<nlohmann::json> check = CheckLevel(text);
    // One error is enough to withhold the level, however many of its parts are fine.
    EXPECT_FALSE(check.value.has_value());
    EXPECT_EQ(check.errors, (std::vector<std::string>{
                                "boardSize is 0, not 1 or more",
                                "difficultyLevels[1].colorCount is 0, not 1 to 9",
                                "difficultyLevels[1].shapeTypes[0] is 9, not a block type 1 to 4",
                                "difficultyLevels[2] is not an object",
                                "difficultyLevels[3]: shapeTypes has 3 entries but shapePercents inherited "
                                "from difficultyLevels[0] has 2",
                                "difficultyLevels[4]: shapeTypes inherited from difficultyLevels[3] has 3 "
                                "entries but shapePercents inherited from difficultyLevels[0] has 2",
                            }))
        << "entry 1 is not resolved again through its broken shapeTypes";
    // The game's way in reports the first of the same problems, so the two functions must agree on
    // the order.
    engine::Result<nlohmann::json> game = ParseAndValidateLevel(text);
    ASSERT_FALSE(game.ok());
    EXPECT_EQ(game.error(), check.errors.front());
}

// These levels are valid and can be played; the warnings point at entries that have no effect.
TEST(LevelFileTest, WarnsAboutEntriesNoScoreChooses) {
    struct Case {
        std::string entries;
        // Compared as a whole, so an unexpected extra warning fails as much as a missing one.
        std::vector<std::string> warnings;
    };
    // Goes into the first entry of each case. The others inherit it, which keeps the levels valid
    // and leaves only the thresholds to matter.
    const std::string types = R"("shapeTypes": [1], "shapePercents": [100])";
    // Thresholds are compared without their fraction, so 100.7 ties with 100, and of equal ones
    // the last in the file wins. With -10 and -3 a score of 0 already chooses -3, and since no
    // score is lower, -10 is never reached.
    const Case cases[] = {
        // A threshold no player reaches is still chosen there; a later, smaller one is fine too.
        {R"({"scoreThreshold": 0, "colorCount": 2, )" + types + R"(}, {"scoreThreshold": 2000000000},
            {"scoreThreshold": 50})",
         {}},
        {R"({"scoreThreshold": 100, "colorCount": 2, )" + types + R"(}, {"scoreThreshold": 100.7},
            {"scoreThreshold": 100, "colorCount": 3})",
         {"difficultyLevels[0] is never chosen: difficultyLevels[2] has the same scoreThreshold 100 and "
          "comes later",
          "difficultyLevels[1] is never chosen: difficultyLevels[2] has the same scoreThreshold 100 and "
          "comes later"}},
        {R"({"scoreThreshold": 0, "colorCount": 2, )" + types + R"(}, {"colorCount": 3})",
         {"difficultyLevels[1] has no scoreThreshold, so no score chooses it"}},
        // Scores start at 0: of the thresholds at or below it only the highest is ever chosen.
        {R"({"scoreThreshold": -10, "colorCount": 2, )" + types + R"(}, {"scoreThreshold": -3},
            {"scoreThreshold": 40})",
         {"difficultyLevels[0] is never chosen: its scoreThreshold -10 is below 0 and difficultyLevels[1] "
          "applies from score 0"}},
        // Every threshold above 0: below them all the highest applies, and only a tie hides one.
        {R"({"scoreThreshold": 300, "colorCount": 2, )" + types + R"(}, {"scoreThreshold": 100},
            {"scoreThreshold": 300, "colorCount": 3})",
         {"difficultyLevels[0] is never chosen: difficultyLevels[2] has the same scoreThreshold 300 and "
          "comes later"}},
    };
    for (const Case& c : cases) {
        FileCheck<nlohmann::json> check = CheckLevel(LevelText("4", c.entries));
        // A warning never refuses a level: the value has to be there in every case, whether or not
        // warnings come with it.
        ASSERT_TRUE(check.value.has_value()) << c.entries << ": " << check.errors.front();
        EXPECT_EQ(check.warnings, c.warnings) << c.entries;
    }
}

TEST(LevelFileTest, EveryShippedLevelIsValid) {
    // The folder is given by the build and lies in the source tree, so the files tested are the
    // ones that are edited.
    const std::filesystem::path folder = std::filesystem::path(QUARTET_SOURCE_ASSETS) / "Levels";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    int count = 0;
    // Numbered without gaps from 1: the game loads "Level k" for k up to the number of files.
    for (int k = 1;; ++k) {
        std::filesystem::path file = folder / ("Level " + engine::FormatInt(k) + ".json");
        // The first missing number ends the loop. Files after a gap are not read here, but the
        // comparison of counts below finds them: with levels 1, 2 and 4 the count is 2 while the
        // folder holds 3 files.
        if (!std::filesystem::exists(file)) break;
        // Read as raw bytes, with no translation of line ends.
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        engine::Result<nlohmann::json> level = ParseAndValidateLevel(text.str());
        ASSERT_TRUE(level.ok()) << file << ": " << level.error();
        // Scores at the start, on both sides of 100 and far beyond it must each find a complete
        // difficulty, with nothing left that no entry provides.
        for (int score : {0, 99, 100, 1000, 100000})
            EXPECT_TRUE(ChooseDifficulty(*level, score).has_value()) << file;
        ++count;
    }
    // Also fails for an empty folder, where the loop would end at once without having checked a
    // level.
    EXPECT_GE(count, 10);
    // Counts everything in the folder, so a misnamed level or a stray file of another kind fails
    // as well.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()),
        count)
        << "every file in " << folder << " should be a numbered level";
    // The tutorial's prepared cells lie inside a 4 x 4 board.
    std::ifstream first(folder / "Level 1.json", std::ios::binary);
    std::stringstream text;
    text << first.rdbuf();
    // The size must be exactly 4, so a larger board is refused here too, although the prepared
    // cells would fit on it.
    EXPECT_EQ(ReadLevelNumber(ParseAndValidateLevel(text.str())->at("boardSize")), 4);
}

}  // namespace
}  // namespace quartet
