// The folder watcher: what counts as a change, and looking only once an interval has passed.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "TempDir.h"
#include "platform/FolderWatcher.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

TEST(FolderWatcherTest, ReportsNewChangedAndGoneFilesOnce) {
    TempDir dir;
    dir.Write("a.json", "{}");
    dir.Write("b.json", "[1]");
    dir.Write("c.json", "[]");
    FolderWatcher watcher(dir.Path().string());
    EXPECT_EQ(watcher.Poll(), Names{}) << "what was there at the start is not a change";

    dir.Write("b.json", "[1, 2]");  // a new size
    // The same size: only the time tells, so it is set apart from the first write's.
    const fs::file_time_type was = fs::last_write_time(dir / "c.json");
    dir.Write("c.json", "{}");
    fs::last_write_time(dir / "c.json", was + std::chrono::seconds(2));
    dir.Write("d.json", "{}");
    fs::remove(dir / "a.json");
    fs::create_directories(dir / "sub");
    EXPECT_EQ(watcher.Poll(), (Names{"a.json", "b.json", "c.json", "d.json"}));
    EXPECT_EQ(watcher.Poll(), Names{});

    // A folder that goes away reports its files as gone, and its return as new.
    fs::remove_all(dir.Path());
    EXPECT_EQ(watcher.Poll(), (Names{"b.json", "c.json", "d.json"}));
    dir.Write("b.json", "[]");
    EXPECT_EQ(watcher.Poll(), Names{"b.json"});
}

TEST(FolderWatcherTest, AdvanceLooksOncePerInterval) {
    TempDir dir;
    FolderWatcher watcher(dir.Path().string(), 1.0);
    dir.Write("Level 1.json", "{}");
    EXPECT_EQ(watcher.Advance(0.5), Names{});
    EXPECT_EQ(watcher.Advance(0.4), Names{});
    EXPECT_EQ(watcher.Advance(0.2), Names{"Level 1.json"});
    dir.Write("Level 1.json", "{ }");
    EXPECT_EQ(watcher.Advance(0.9), Names{}) << "the interval starts again at each look";
    EXPECT_EQ(watcher.Advance(0.1), Names{"Level 1.json"});
}

}  // namespace
}  // namespace engine
