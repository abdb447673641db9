// The configuration file: the shipped one parses, malformed ones are refused with a reason.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/GameConfigFile.h"

namespace quartet {
namespace {

// Checks the configuration parser from three sides: the shipped file must be accepted, each
// malformed text must be refused with an exact reason, and a text with several mistakes must have
// them all listed in order. The shipped text is read from the source assets directory and goes
// straight to ParseGameConfig. The malformed ones are mostly assembled by small lambdas from valid
// parts with one part swapped. ParseGameConfig yields either data or one error string, while
// CheckGameConfig yields the full list of errors.
std::string ReadShippedConfig() {
    std::ifstream in(std::string(QUARTET_SOURCE_ASSETS) + "/GameConfig.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(GameConfigFileTest, ShippedConfigParses) {
    engine::Result<GameConfigData> config = ParseGameConfig(ReadShippedConfig());
    // A file that cannot be opened reads as empty text, so a wrong assets path shows up here as
    // well.
    ASSERT_TRUE(config.ok()) << config.error();
    // Fatal on purpose, since the loops below index entries 1 to 9.
    ASSERT_EQ(config->colors.size(), 10u);
    EXPECT_EQ(config->symbols.size(), 9u);
    EXPECT_FLOAT_EQ(config->moveAnimationSpeed, 1.0f);
    // Every piece color is opaque and no two are the same.
    for (int i = 1; i < 10; ++i) {
        EXPECT_EQ(config->colors[i].a, 1.0f) << i;
        // Comparing only with lower indices visits each pair once: 9 * 8 / 2 = 36 pairs. Entry 0
        // takes no part.
        for (int j = 1; j < i; ++j) EXPECT_NE(config->colors[i], config->colors[j]) << i << " " << j;
    }
}

TEST(GameConfigFileTest, RefusesMalformedConfigs) {
    const std::string grey = "[0.5, 0.5, 0.5, 1]";
    // Builds `count` entries, all grey but the last. With 10, nine greys come first and `last`
    // lands at index 9, which is why the reasons below name colors[9].
    auto colors = [&](int count, const std::string& last) {
        std::string list;
        for (int i = 0; i + 1 < count; ++i) list += grey + ", ";
        return "[" + list + last + "]";
    };
    const std::string symbols = R"(["a", "b", "c", "d", "e", "f", "g", "h", "i"])";
    // The speed is pasted in without quotes, so "true" and "1e300" reach the parser as a JSON
    // boolean and number, not as strings.
    auto config = [&](const std::string& colorList, const std::string& symbolList, const std::string& speed) {
        return R"({"colors": )" + colorList + R"(, "symbols": )" + symbolList +
               R"(, "moveAnimationSpeed": )" + speed + "}";
    };
    // The unaltered parts must pass together, or a refusal below could come from the helpers
    // instead of the part that was swapped.
    ASSERT_TRUE(ParseGameConfig(config(colors(10, grey), symbols, "1.5")).ok());

    // An empty reason marks text that is not JSON at all. The third case also has an empty symbols
    // list, yet only colors is named: the single error is the first problem found.
    const std::pair<std::string, std::string> cases[] = {
        {"{", ""},
        {"[]", "the top level is not a JSON object"},
        {R"({"symbols": [], "moveAnimationSpeed": 1})", "colors is missing"},
        {config(colors(9, grey), symbols, "1"), "colors has 9 entries, not 10"},
        {config(colors(11, grey), symbols, "1"), "colors has 11 entries, not 10"},
        {config(colors(10, "[0.5, 0.5, 0.5]"), symbols, "1"),
         "colors[9] is not an array of 4 numbers [r, g, b, a]"},
        {config(colors(10, "[0.5, \"0.5\", 0.5, 1]"), symbols, "1"), "colors[9][1] is not a number"},
        {config(colors(10, "[0.5, 0.5, 1.2, 1]"), symbols, "1"), "colors[9][2] is 1.2, not 0 to 1"},
        {config(colors(10, "[-0.1, 0.5, 0.5, 1]"), symbols, "1"), "colors[9][0] is -0.1, not 0 to 1"},
        {config(colors(10, grey), R"(["a", "b"])", "1"), "symbols has 2 entries, not 9"},
        {config(colors(10, grey), R"(["a", "b", "c", "d", "e", "f", "g", "h", 7])", "1"),
         "symbols[8] is not a symbol name"},
        {config(colors(10, grey), R"(["a", "b", "c", "d", "e", "f", "g", "h", "a"])", "1"),
         "symbols[8] repeats \"a\""},
        {config(colors(10, grey), symbols, "0"), "moveAnimationSpeed is 0, not above 0"},
        {config(colors(10, grey), symbols, "-2"), "moveAnimationSpeed is -2, not above 0"},
        {config(colors(10, grey), symbols, "1e300"), "moveAnimationSpeed is 1e+300, too large"},
        {config(colors(10, grey), symbols, "true"), "moveAnimationSpeed is not a number"},
    };
    for (const auto& [text, reason] : cases) {
        engine::Result<GameConfigData> result = ParseGameConfig(text);
        ASSERT_FALSE(result.ok()) << text;
        // Only the prefix is fixed for invalid JSON, which leaves the detail after it free to
        // change.
        if (reason.empty())
            EXPECT_TRUE(result.error().starts_with("not valid JSON: ")) << result.error();
        else
            EXPECT_EQ(result.error(), reason) << text;
    }
}

TEST(GameConfigFileTest, ListsEveryProblem) {
    // A wrong entry count does not stop the checks inside the list: three colors are reported as
    // too few, and entries 1 and 2 are still examined. The nine symbols have the right count, so
    // only the repeat is listed for them.
    const std::string text =
        R"({"colors": [[0, 0, 0, 1], [2, 0, 0, 1], [0, 0, 0]], "symbols": ["a", "a", "b", "c", "d", "e", "f", "g", "h"]})";
    EXPECT_EQ(CheckGameConfig(text).errors, (std::vector<std::string>{
                                                "colors has 3 entries, not 10",
                                                "colors[1][0] is 2, not 0 to 1",
                                                "colors[2] is not an array of 4 numbers [r, g, b, a]",
                                                "symbols[1] repeats \"a\"",
                                                "moveAnimationSpeed is missing",
                                            }));
}

}  // namespace
}  // namespace quartet
