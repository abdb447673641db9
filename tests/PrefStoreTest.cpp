// The preference store: the in-memory view, durable commits, and how it degrades when the
// database is damaged, locked or cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FlakyBackend.h"
#include "SaidLines.h"
#include "TempDir.h"
#include "platform/PrefStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Tells whether opening fell back to memory. The cast gives a null pointer, and so false, for a
// backend of another type.
bool InMemory(const PrefStore& store) { return dynamic_cast<const MemoryPrefBackend*>(&store.Backend()); }

// Binary mode keeps each byte as stored, which the comparisons of damaged files rely on. A file
// that cannot be opened reads as empty text.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The moved-aside copies of damaged databases in a data folder, sorted.
std::vector<std::string> MovedAside(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        std::string name = entry.path().filename();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (name.rfind("prefs.sqlite3.corrupt-", 0) == 0) names.push_back(name);
    }
    // Directory order is unspecified. After sorting, a database's copy comes before its "-wal"
    // copy, because a name sorts ahead of any longer name that begins with it.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PrefStoreTest, ReadsSeeWritesAtOnceAndKindsStayApart) {
    PrefStore store(std::make_unique<MemoryPrefBackend>());
    EXPECT_EQ(store.GetInt("score", 7), 7);
    EXPECT_FALSE(store.HasKey("score"));

    store.SetInt("score", 120);
    store.SetString("0,0", "2,0,3,False");
    EXPECT_EQ(store.GetInt("score"), 120);
    EXPECT_EQ(store.GetString("0,0"), "2,0,3,False");
    EXPECT_TRUE(store.HasPendingWrites());

    // Read as the other kind, a key gives the default.
    EXPECT_EQ(store.GetString("score", "none"), "none");
    EXPECT_EQ(store.GetInt("0,0", -1), -1);

    // A key has one value of one kind: writing a string replaces the number 120, so reading it as
    // a number now gives the default.
    store.SetString("score", "x");
    EXPECT_EQ(store.GetInt("score", 3), 3);
    store.DeleteKey("score");
    EXPECT_FALSE(store.HasKey("score"));
    EXPECT_EQ(store.GetInt("score", 5), 5);
}

// Covers the edges of both kinds: the smallest int, an empty string and text full of SQL quotes.
// Each must come back unchanged from a new store on the same folder.
TEST(PrefStoreTest, CommittedValuesSurviveReopening) {
    TempDir dir;
    {
        auto store = OpenPrefStore(dir.Path().string());
        ASSERT_FALSE(InMemory(*store));
        store->SetInt("bestScore", 2400);
        // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
        // negating that literal would not have type int.
        store->SetInt("negative", -2147483647 - 1);
        store->SetString("1,2", "0,1,4,True-1,0,2,False");
        store->SetString("empty", "");
        store->SetString("quote", "it's \"quoted\"; DROP TABLE prefs; --");
        store->SetInt("gone", 1);
        store->Commit();
        EXPECT_FALSE(store->HasPendingWrites());
        // The delete is pending too, like the write after it, so the last flush has to carry
        // removals as well as values.
        store->DeleteKey("gone");
        store->SetInt("bestScore", 2500);  // left for the store's own last flush
    }
    auto store = OpenPrefStore(dir.Path().string());
    ASSERT_FALSE(InMemory(*store));
    EXPECT_EQ(store->GetInt("bestScore"), 2500);
    EXPECT_EQ(store->GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(store->GetString("1,2"), "0,1,4,True-1,0,2,False");
    EXPECT_TRUE(store->HasKey("empty"));
    // A stored empty string is a value of its own and must not be taken for a missing key, which
    // would give "default".
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_EQ(store->GetString("quote"), "it's \"quoted\"; DROP TABLE prefs; --");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->GetString("bestScore", "not a string"), "not a string");
    // The five left are bestScore, negative, "1,2", empty and quote; "gone" would make six.
    EXPECT_EQ(store->All().size(), 5u);
}

TEST(PrefStoreTest, ClearRemovesEveryStoredKeyButNotLaterWrites) {
    TempDir dir;
    {
        auto store = OpenPrefStore(dir.Path().string());
        for (int i = 0; i < 10; ++i) store->SetInt("key" + std::to_string(i), i);
        store->Commit();
        store->SetString("unsaved", "x");
        // At this point ten keys are committed and one is only pending; clearing has to drop both
        // sorts. The write to "money" comes after the clear and goes into the same commit, so the
        // order of the two must be kept on disk.
        store->DeleteAll();
        EXPECT_TRUE(store->All().empty());
        store->SetInt("money", 3);
        store->Commit();
    }
    auto store = OpenPrefStore(dir.Path().string());
    ASSERT_EQ(store->All().size(), 1u);
    EXPECT_EQ(store->GetInt("money"), 3);
}

TEST(PrefStoreTest, AFailedCommitKeepsTheWritesPendingAndReportsOnce) {
    MemoryPrefBackend disk;
    bool failing = true;
    // The backend sees the test's own flag and disk, so changing `failing` later changes how
    // commits end, and the test can look at the disk without going through the store.
    PrefStore store(std::make_unique<FlakyBackend>(disk, failing));

    SaidLines said;
    store.SetInt("score", 40);
    store.Commit();
    store.SetString("0,0", "2,0,1,False");
    store.Commit();
    std::string err = said.Text();
    // Two commits failed, yet one line was said. Counting newlines counts the reports.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("progress is not being saved: cannot write flaky disk (disk full)"), std::string::npos)
        << err;

    EXPECT_TRUE(store.HasPendingWrites());
    EXPECT_EQ(store.GetInt("score"), 40);
    // Reads still give the new value while nothing has reached the disk, so the view in memory
    // does not depend on a commit succeeding.
    EXPECT_TRUE(disk.Load().empty());

    failing = false;
    // This one commit carries the writes of both failed ones, since neither was dropped from the
    // pending set.
    store.Commit();
    EXPECT_FALSE(store.HasPendingWrites());
    auto stored = disk.Load();
    EXPECT_EQ(std::get<std::int64_t>(stored.at("score")), 40);
    EXPECT_EQ(std::get<std::string>(stored.at("0,0")), "2,0,1,False");

    // Nothing pending: no write at all.
    int writes = dynamic_cast<const FlakyBackend&>(store.Backend()).writes;
    store.Commit();
    EXPECT_EQ(dynamic_cast<const FlakyBackend&>(store.Backend()).writes, writes);
}

// A real database of several pages, cut short.
std::string TruncatedDatabase() {
    // The 300 values of 100 characters come to at least 30,000 bytes. The store is closed before
    // the file is read, so that its contents are in the main file and not still in the journal;
    // half of the bytes are then returned, which keeps a valid header but loses pages.
    TempDir source;
    {
        auto store = OpenPrefStore(source.Path().string());
        for (int i = 0; i < 300; ++i)
            store->SetString("cell" + std::to_string(i), std::string(100, 'a' + i % 26));
    }
    std::string bytes = ReadFile(source / "prefs.sqlite3");
    return bytes.substr(0, bytes.size() / 2);
}

TEST(PrefStoreTest, ADamagedDatabaseIsMovedAsideAndTheGameStartsFromDefaults) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The damage ranges from a file that was never a database to one that looks right at first.
    // The explicit length of 16 keeps the zero byte that ends SQLite's header text; without it the
    // string would stop at 15 characters.
    const std::vector<Case> cases = {
        {"garbage", std::string(4096, '\x5a')},
        {"text", "score=100\nbestScore=200\n"},
        {"truncated database", TruncatedDatabase()},
        {"bad header", std::string("SQLite format 3\0", 16) + std::string(4000, '\xff')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.Write("prefs.sqlite3", c.bytes);
        // A journal belongs to the database it was written for, so it has to be moved along with
        // it and not be left beside the new one.
        dir.Write("prefs.sqlite3-wal", "stale");

        SaidLines said;
        auto store = OpenPrefStore(dir.Path().string());
        std::string err = said.Text();

        ASSERT_FALSE(InMemory(*store));
        EXPECT_TRUE(store->All().empty());
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(dir / "prefs.sqlite3"), std::string::npos) << err;

        auto moved = MovedAside(dir);
        ASSERT_EQ(moved.size(), 2u) << err;
        // The stamp changes from run to run, so only the length of the name is compared with the
        // pattern.
        EXPECT_EQ(moved[0].size(), std::string("prefs.sqlite3.corrupt-YYYYMMDD-HHMMSS").size());
        EXPECT_EQ(moved[1], moved[0] + "-wal");
        // Moving aside must not alter the damaged data, so both copies are compared byte for byte.
        EXPECT_TRUE(ReadFile(dir / moved[0]) == c.bytes);
        EXPECT_TRUE(ReadFile(dir / moved[1]) == "stale");

        // Shows that the replacement is a working database on disk: the value is read by a new
        // store after this one has let go of the file.
        store->SetInt("score", 10);
        store.reset();
        EXPECT_EQ(OpenPrefStore(dir.Path().string())->GetInt("score"), 10);
    }
}

TEST(PrefStoreTest, AFolderThatCannotBeWrittenFallsBackToMemory) {
    TempDir dir;
    std::string file = dir.Write("not-a-folder", "x");
    struct Case {
        const char* name;
        std::string dataDir;
    };
    // Writing a file below it turns prefs.sqlite3 into a folder that is not empty, so it can
    // neither be opened as a database nor be simply removed.
    dir.Write("db-is-a-folder/prefs.sqlite3/keep", "");
    const std::vector<Case> cases = {
        {"parent is a file", file + "/Quartet"},
        {"data folder is a file", file},
        {"database is a folder", dir / "db-is-a-folder"},
        {"no folder at all", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaidLines said;
        auto store = OpenPrefStore(c.dataDir);
        std::string err = said.Text();
        EXPECT_TRUE(InMemory(*store));
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("memory"), std::string::npos) << err;

        store->SetInt("score", 5);
        // Committing to memory succeeds, so a game without a save runs on as usual and its writes
        // do not pile up as pending.
        store->Commit();
        EXPECT_EQ(store->GetInt("score"), 5);
        EXPECT_FALSE(store->HasPendingWrites());
    }
    // The plain file that stood in the way is still there with its contents.
    EXPECT_EQ(ReadFile(file), "x");
}

// A store that is not a regular file (a FIFO would make a plain open wait for ever; a folder or a
// device) is named in one line, left as it is, and the game plays from memory.
TEST(PrefStoreTest, AStoreThatIsNotARegularFileIsNamedAndNeverWaitedOn) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string file;  // the one that is not regular
        std::string kind;
    };
    const std::vector<Case> cases = {
        {"a FIFO", "fifo/prefs.sqlite3", "a FIFO"},
        {"a FIFO for its journal", "wal/prefs.sqlite3-wal", "a FIFO"},
        {"a folder", "folder/prefs.sqlite3", "a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir.Path() / c.file;
        fs::create_directories(file.parent_path());
        if (c.kind == "a folder")
            fs::create_directories(file);
        else
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        SaidLines said;
        auto store = OpenPrefStore(file.parent_path().string());
        // Getting here at all is part of the test: a plain open of a FIFO with no other end would
        // block and hang it.
        EXPECT_TRUE(InMemory(*store));
        const std::string why = file.string() + " is " + c.kind + ", not a regular file";
        EXPECT_EQ(said.Text(),
                  "quartet: preferences " + why + "; keeping preferences in memory only for this run\n");
        EXPECT_EQ(store->NotKeptWhy(), why);
        EXPECT_EQ(store->NotKept(), "THE SAVE IS NOT A FILE: THIS GAME WILL NOT BE SAVED");
        // Asks for the type without opening the file, so the check itself cannot block on the
        // FIFO.
        EXPECT_EQ(fs::status(file).type(),
                  c.kind == "a folder" ? fs::file_type::directory : fs::file_type::fifo);
    }
}

// The WAL is folded on a thread of its own; commits that come faster than it folds (a headless
// run) must still not let the WAL grow past its bound, and a flush empties it.
TEST(PrefStoreTest, TheJournalStaysSmallHoweverFastCommitsComeAndAFlushEmptiesIt) {
    TempDir dir;
    auto store = OpenPrefStore(dir.Path().string());
    ASSERT_FALSE(InMemory(*store));
    const std::string wal = (dir.Path() / "prefs.sqlite3-wal").string();
    std::uintmax_t largest = 0;
    // The 3000 values of 1000 bytes come to about 3 MB, far more than the 512 KiB allowed below,
    // so a journal that was not folded during the run would break the bound. Only 50 keys are
    // used, which keeps the database itself small.
    for (int i = 0; i < 3000; ++i) {
        store->SetString("k" + std::to_string(i % 50), std::string(1000, static_cast<char>('a' + i % 26)));
        store->Commit();
        std::error_code ec;
        // The error code keeps a journal that cannot be measured from throwing; that round is just
        // not counted.
        std::uintmax_t size = fs::file_size(wal, ec);
        if (!ec) largest = std::max(largest, size);
    }
    EXPECT_FALSE(store->HasPendingWrites());
    // Guards the upper bound, which would hold for nothing if the journal had never been seen.
    EXPECT_GT(largest, 0u);
    EXPECT_LE(largest, 512u * 1024u);
    store->Flush();
    EXPECT_EQ(fs::file_size(wal), 0u);
    store.reset();
    // The last round is i = 2999, which writes key 2999 % 50 = 49 with letter 2999 % 26 = 9, a
    // 'j'.
    EXPECT_EQ(OpenPrefStore(dir.Path().string())->GetString("k49"), std::string(1000, 'a' + 2999 % 26));
}

TEST(PrefStoreTest, ASecondStoreOnADatabaseInUseDegradesToMemory) {
    TempDir dir;
    auto first = OpenPrefStore(dir.Path().string());
    ASSERT_FALSE(InMemory(*first));
    first->SetInt("score", 1);
    first->Commit();

    SaidLines said;
    auto second = OpenPrefStore(dir.Path().string());
    std::string err = said.Text();
    EXPECT_TRUE(InMemory(*second));
    EXPECT_NE(err.find("another running Quartet"), std::string::npos) << err;
    EXPECT_EQ(second->GetInt("score"), 1) << "the held game shows, read beside its holder";
    EXPECT_EQ(second->NotKeptWhy(), "another running Quartet holds " + dir / "prefs.sqlite3");
    // This goes to the second store's memory only; the third store below still finds 1.
    second->SetInt("score", 99);
    second->Commit();

    first->SetInt("money", 2);
    first->Commit();
    EXPECT_FALSE(first->HasPendingWrites());
    // The second store closes while the first still holds the database, so anything it wrote on
    // its way out would show in the third.
    second.reset();
    first.reset();

    auto third = OpenPrefStore(dir.Path().string());
    ASSERT_FALSE(InMemory(*third));
    EXPECT_EQ(third->GetInt("score"), 1);
    EXPECT_EQ(third->GetInt("money"), 2);
    // A database in use must not be mistaken for a damaged one, which would move a running game's
    // save away.
    EXPECT_TRUE(MovedAside(dir).empty());
}

}  // namespace
}  // namespace engine
