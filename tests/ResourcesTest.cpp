// Text assets: natural ordering of a folder's list, the levels override, and absent files.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/Resources.h"

namespace engine {
namespace {

TEST(ResourcesTest, NaturalOrderComparesDigitRunsAsNumbers) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
    };
    // Equal names must not be less than each other, as sorting requires. When two runs have the
    // same value, the one with the leading zero goes first, so 01 precedes 1 and never the
    // reverse, while 007 against 8 is decided by value. The 20- and 21-digit numbers exceed 64
    // bits, so digit runs can't be compared by converting them to such an integer.
    const Case cases[] = {
        {"Level 2", "Level 10", true},
        {"Level 10", "Level 2", false},
        {"Level 9", "Level 9", false},
        {"Level 1", "Level 1a", true},
        {"Level", "Level 1", true},
        {"a2b10", "a2b9", false},
        {"Level 01", "Level 1", true},
        {"Level 1", "Level 01", false},
        {"Level 007", "Level 8", true},
        {"A", "B", true},
        {"B", "A", false},
        {"99999999999999999999", "100000000000000000000", true},
        {"Level 1.json", "Level 10.json", true},
    };
    for (const auto& c : cases) EXPECT_EQ(NaturalLess(c.a, c.b), c.less) << c.a << " < " << c.b;
}

// The .md file, the .bak copy and the file in the nested folder must be left out. Level 1 exists
// as both .txt and .json but is listed once, because asset paths carry no extension.
TEST(ResourcesTest, ListsOnlyTextFilesDirectlyInTheFolderInNaturalOrder) {
    TempDir root;
    for (const char* name : {"Level 10.json", "Level 2.json", "Level 1.txt", "Level 1.json", "readme.md",
                             "Level 3.json.bak", "Nested/Level 4.json"})
        root.Write(std::string("Levels/") + name, "{}");
    Resources resources(root.Path().string());
    EXPECT_EQ(resources.ListText("Levels"),
              (std::vector<std::string>{"Levels/Level 1", "Levels/Level 2", "Levels/Level 10"}));
    // Of two files for one asset path, the .json one is read.
    EXPECT_EQ(resources.PathOf("Levels/Level 1"), root / "Levels/Level 1.json");
    EXPECT_EQ(resources.LoadText("Levels/Level 2"), "{}");
}

// The override folder stands for Levels itself: its files lie directly in it, yet their asset
// paths keep the "Levels/" prefix. Other folders still come from the root.
TEST(ResourcesTest, TheLevelsOverrideReplacesOnlyTheLevelsFolder) {
    TempDir root, custom;
    root.Write("Levels/Level 1.json", "bundled");
    root.Write("Config/Colors.json", "colors");
    custom.Write("Level 1.json", "custom 1");
    // The root has no Level 2, so finding it in the list shows that the list is read from the
    // override.
    custom.Write("Level 2.json", "custom 2");
    Resources resources(root.Path().string(), custom.Path().string());
    EXPECT_EQ(resources.ListText("Levels"), (std::vector<std::string>{"Levels/Level 1", "Levels/Level 2"}));
    EXPECT_EQ(resources.LoadText("Levels/Level 1"), "custom 1");
    EXPECT_EQ(resources.LoadText("Config/Colors"), "colors");
    EXPECT_EQ(resources.FolderPath("Levels"), custom.Path().string());
}

// Absence is an ordinary result here: an empty list for a folder, even when the root itself
// doesn't exist, and nullopt for a file.
TEST(ResourcesTest, MissingFoldersAndFilesGiveNothing) {
    TempDir root;
    // Makes Levels a real folder, so that loading "Levels" below meets an existing path that isn't
    // a file.
    root.Write("Levels/Level 1.json", "{}");
    Resources resources(root.Path().string());
    EXPECT_TRUE(resources.ListText("Sounds").empty());
    EXPECT_TRUE(Resources(root / "nowhere").ListText("Levels").empty());
    EXPECT_EQ(resources.PathOf("Levels/Level 2"), std::nullopt);
    EXPECT_EQ(resources.LoadText("Levels/Level 2"), std::nullopt);
    EXPECT_EQ(resources.LoadText("Levels"), std::nullopt);  // a folder is not a text asset
    EXPECT_EQ(resources.LoadText(""), std::nullopt);
}

}  // namespace
}  // namespace engine
