// Reading the files the game is given: only regular files, up to the cap, and no open that waits.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "TempDir.h"
#include "platform/Resources.h"
#include "platform/TextFile.h"

namespace engine {
namespace {

TEST(TextFileTest, ReadsRegularFilesAndRefusesEveryOtherKindWithoutWaiting) {
    TempDir dir;
    const std::string text = dir.Write("Level 1.json", "{\"boardSize\": 4}");
    const std::string fifo = dir / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directories(dir / "folder.json");

    Result<std::string> read = ReadTextFile(text);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(*read, "{\"boardSize\": 4}");

    struct Case {
        std::string path;
        std::string reason;
    };
    // A FIFO with no writer would make a plain open wait for ever.
    const Case cases[] = {
        {fifo, "is a FIFO, not a regular file"},
        {"/dev/zero", "is a character device, not a regular file"},
        {dir / "folder.json", "is a folder, not a regular file"},
        {dir / "missing.json", "cannot be read: No such file or directory"},
    };
    for (const Case& c : cases) {
        Result<std::string> refused = ReadTextFile(c.path);
        ASSERT_FALSE(refused.ok()) << c.path;
        EXPECT_EQ(refused.error(), c.reason) << c.path;
    }
    Result<std::string> tooLarge = ReadTextFile(text, 8);
    ASSERT_FALSE(tooLarge.ok());
    EXPECT_EQ(tooLarge.error(), "is larger than 8 bytes, the most the game reads from a file");
    EXPECT_EQ(ReadTextFile(text, 16).value(), "{\"boardSize\": 4}") << "exactly the cap is read";
    EXPECT_NE(ReadTextFile(dir.Write("big", std::string((1 << 20) + 1, ' ')), 1 << 20).error().find("1 MiB"),
              std::string::npos);
}

// An asset that is a FIFO is named as one, not taken for missing, and a regular file of the
// same asset path still comes first.
TEST(TextFileTest, AnAssetOfAnotherKindIsNamedAndNeverOpened) {
    TempDir dir;
    std::filesystem::create_directories(dir / "Levels");
    const std::string fifo = dir / "Levels/Level 1.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Resources resources(dir.Path().string());
    Result<std::string> read = resources.ReadText("Levels/Level 1");
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error(), fifo + " is a FIFO, not a regular file");
    EXPECT_FALSE(resources.LoadText("Levels/Level 1").has_value());

    dir.Write("Levels/Level 1.txt", "{}");
    EXPECT_EQ(resources.ReadText("Levels/Level 1").value(), "{}");
}

}  // namespace
}  // namespace engine
