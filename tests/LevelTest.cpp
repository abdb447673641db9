// Level start: which level file a stored index plays, what analytics hears, and what the screen
// says when no board can be built.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "FlakyBackend.h"
#include "GameFixture.h"
#include "SaidLines.h"
#include "platform/PrefStore.h"
#include "platform/Rendering.h"
#include "state/CurrentGame.h"
#include "state/StoredKeys.h"

using namespace quartet;

TEST(LevelNumberTest, AStoredIndexPastTheLastLevelWrapsAround) {
    const int n = 10;
    // Up to n the index is the level itself. Past n it becomes stored % n + 1, so 11 gives 2, 19
    // gives 10 and 20 gives 1. The first wrap therefore skips level 1.
    const std::pair<int, int> cases[] = {{1, 1}, {10, 10}, {11, 2}, {19, 10}, {20, 1}, {21, 2}, {31, 2}};
    for (auto [stored, played] : cases) EXPECT_EQ(Level::LevelNumberFor(stored, n), played) << stored;
}

class LevelTest : public GameTest {
protected:
    void SetUp() override { SkipTutorial(); }
    // Counts the scene objects themselves, so a failed start that left cells under the grid shows
    // up even when the board's own cell list is empty.
    int CellObjects() {
        int n = 0;
        for (engine::GameObject* c : board().boardGrid->children()) n += c->name == "Cell";
        return n;
    }
};

TEST_F(LevelTest, PlaysTheWrappedLevelButReportsTheStoredIndex) {
    // Level k is k x k, so the number of cells tells which file was really loaded, independently
    // of the label.
    for (int k = 1; k <= 10; ++k) WriteLevel(k, SimpleLevel(engine::FormatInt(k)));
    prefs().SetInt(keys::kSelectedLevelIndex, 11);
    StartGame();
    EXPECT_EQ(board().cells.size(), 4u);  // level 2 is 2 x 2
    EXPECT_EQ(level().levelText->text, "LEVEL 2");
    ASSERT_EQ(runner->analytics().events.size(), 1u);
    EXPECT_EQ(runner->analytics().events[0].event, "level_started");
    EXPECT_EQ(runner->analytics().events[0].level, 11);
    // Wrapping is worked out for play only: the store keeps 11 and is not rewritten to 2.
    EXPECT_EQ(prefs().GetInt(keys::kSelectedLevelIndex), 11);
}

TEST_F(LevelTest, AFirstRunPlaysLevelOneWithATruncatedBoardSize) {
    // Truncation gives 4 and 16 cells, where rounding would give 5 and 25. Level 2 has another
    // size, so starting on it by mistake would fail too.
    WriteLevel(1, SimpleLevel("4.7"));
    WriteLevel(2, SimpleLevel("2"));
    StartGame();
    EXPECT_EQ(board().cells.size(), 16u);
    EXPECT_EQ(board().boardSize, (std::pair<int, int>{4, 4}));
    EXPECT_EQ(runner->analytics().events.at(0).level, 1);
}

TEST_F(LevelTest, ABrokenLevelBuildsNoBoardAndSaysWhyOnScreenAndInTheDiagnostics) {
    WriteLevel(1, R"({"difficultyLevels": []})");
    // Set up before StartGame, because the messages checked below are produced while the game
    // starts.
    SaidLines said;
    StartGame();
    std::string err = said.Text();
    const std::string line = "Level 1 can't be played: boardSize is missing";
    EXPECT_EQ(level().problem, line);
    // The diagnostics put the file name in front of the line; the screen shows the line alone.
    EXPECT_NE(err.find("Level 1.json: " + line), std::string::npos) << err;
    EXPECT_TRUE(board().cells.empty());
    EXPECT_EQ(CellObjects(), 0);
    engine::GameObject* levels = app().scene().Find("Levels");
    ASSERT_NE(levels, nullptr);
    EXPECT_TRUE(levels->GetComponent<engine::Button>()->interactable);
    runner->StepSeconds(1);  // and nothing goes wrong afterwards
}

// Only "Level k.json" and "Level k.txt" are levels; a gap in the numbers hides none after it, and
// a stored index without its level wraps round the levels that exist.
TEST_F(LevelTest, OnlyFilesNamedLevelKAreLevelsAndAGapHidesNone) {
    WriteLevel(1, SimpleLevel("4"));
    WriteLevel(3, SimpleLevel("5"));
    dir.Write("Levels/notes.txt", "not a level");
    // If the leading zero were accepted, this would be level 2, and the stored index 2 below would
    // give size 6 instead of 5.
    dir.Write("Levels/Level 02.json", SimpleLevel("6"));
    dir.Write("Levels/Level x.json", SimpleLevel("6"));
    // With levels 1 and 3, an index that has its own file plays it. Otherwise the wrapped number
    // acts as a position in the sorted list: 2 stays 2 and picks the second, level 3; 4 gives 4 %
    // 2 + 1 = 1, level 1; 5 gives 2, level 3 again. An index of 0 plays the first.
    const struct {
        int stored, played, size;
    } cases[] = {{3, 3, 5}, {1, 1, 4}, {2, 3, 5}, {4, 1, 4}, {5, 3, 5}, {0, 1, 4}};
    for (const auto& c : cases) {
        // A new runner for each case keeps a board built for the previous index from satisfying
        // the checks.
        MakeRunner();
        prefs().SetInt(keys::kSelectedLevelIndex, c.stored);
        StartGame();
        EXPECT_EQ(level().levelText->text, "LEVEL " + engine::FormatInt(c.played)) << c.stored;
        EXPECT_EQ(board().boardSize.first, c.size) << c.stored;
    }
}

TEST_F(LevelTest, NoLevelFilesAtAllIsSaidWithoutDividingByZero) {
    // A nonzero index with a level count of zero would reach 5 % 0, which is undefined for
    // integers, if the wrap ran before the empty list was noticed.
    prefs().SetInt(keys::kSelectedLevelIndex, 5);
    SaidLines said;
    StartGame();
    std::string err = said.Text();
    dir.Write("Levels/readme.txt", "not a level");
    const std::string line =
        "No level files found in " + (dir / "Levels") + " (levels are named \"Level 1.json\", \u2026)";
    EXPECT_EQ(level().problem, line);
    EXPECT_NE(err.find(line), std::string::npos);
    EXPECT_TRUE(board().cells.empty());
    // The start is still reported, with the stored index, although no level could be played.
    EXPECT_EQ(runner->analytics().events.at(0).level, 5);
}

// A FIFO named as a level is never opened (the game would wait on it for ever) and is named, on
// screen too, instead of being taken for no file at all.
TEST_F(LevelTest, ALevelFileThatIsAFifoIsNamedAndNeverOpened) {
    // mkfifo does not create parent folders, so the level folder has to exist first.
    std::filesystem::create_directories(dir / "Levels");
    const std::string fifo = dir / "Levels/Level 1.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    SaidLines said;
    StartGame();
    EXPECT_EQ(level().problem,
              "No level files found in " + (dir / "Levels") + ": Level 1.json is a FIFO, not a regular file");
    EXPECT_NE(said.Text().find("Level 1.json is a FIFO, not a regular file; it is not taken as a level"),
              std::string::npos)
        << said.Text();
    EXPECT_TRUE(board().cells.empty());
}

TEST_F(LevelTest, TheScreenShowsTheStoredCountersAndAppliesTheSwitches) {
    WriteLevel(1, SimpleLevel());
    // 1250 lies exactly halfway between 1.2K and 1.3K and is expected to round up; formatting 1.25
    // with ties to even would give 1.2. Values below a thousand, such as 340 and 900, appear in
    // full.
    prefs().SetInt(keys::kMoney, 1250);
    prefs().SetInt(keys::kScore, 340);
    prefs().SetInt(keys::kBestScore, 900);
    // Both switches are stored before StartGame, since the checks expect them to be in force as
    // soon as the game has started.
    prefs().SetInt(keys::kSoundFx, 0);
    prefs().SetInt(keys::kVibrate, 0);
    StartGame();
    EXPECT_EQ(level().moneyText->text, "1.3K");
    EXPECT_EQ(level().scoreText->text, "340");
    EXPECT_EQ(level().bestText->text, "900");
    EXPECT_EQ(app().audio().ListenerVolume(), 0.0f);
    EXPECT_FALSE(app().haptics().Enabled());
    EXPECT_EQ(app().time().targetFrameRate, 60);
}

// The level folder as a player might leave it: each case says what is wrong in one line, on the
// screen and in the diagnostics, builds no board, and leaves the level selector working.
TEST_F(LevelTest, ALevelFolderWithoutPlayableLevelsSaysWhyAndTheScreenStaysUsable) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;  // none at all: the folder is removed
        std::string line;
    };
    const std::string folder = dir / "Levels";
    // An entry with an empty name makes the folder but no file. Levels in a subfolder such as Old
    // do not count. The binary case passes its length, 5, because its first byte is NUL and would
    // otherwise end the string at once.
    const std::vector<Case> cases = {
        {"missing", {}, "No level files found in " + folder},
        {"empty", {{"", ""}}, "No level files found in " + folder},
        {"only other files",
         {{"readme.md", "# levels"}, {"Level 1.png", "\x89PNG"}, {"Old/Level 1.json", "{}"}},
         "No level files found in " + folder},
        {"text that is not JSON",
         {{"Level 1.json", "boardSize = 4"}},
         "Level 1 can't be played: not valid JSON: parse error at line 1, column 1"},
        {"binary bytes",
         {{"Level 1.json", std::string("\0\xff\xfe{\x01", 5)}},
         "Level 1 can't be played: not valid JSON: parse error at line 1, column 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left; when a case lists no files, the loop below does
        // nothing and the folder stays missing.
        std::filesystem::remove_all(folder);
        for (const auto& [name, content] : c.files) {
            std::filesystem::create_directories(folder);
            if (!name.empty()) dir.Write("Levels/" + name, content);
        }
        // The fixture's SetUp skipped the tutorial on the earlier runner, so it is skipped again
        // for the new one.
        MakeRunner();
        SkipTutorial();
        SaidLines said;
        StartGame();
        std::string err = said.Text();
        const std::string shown = level().problem;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. The JSON parser's wording after the prefix is left open.
        EXPECT_EQ(shown.rfind(c.line, 0), 0u) << shown;
        EXPECT_EQ(shown.find('\n'), std::string::npos) << shown;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(shown), std::string::npos) << err;
        EXPECT_TRUE(board().cells.empty());
        engine::GameObject* levels = app().scene().Find("Levels");
        ASSERT_NE(levels, nullptr);
        EXPECT_TRUE(levels->GetComponent<engine::Button>()->interactable);
        runner->StepSeconds(1);
    }
}

TEST_F(LevelTest, AStoredCounterOutsideItsRangeIsNamedAndStartsAgainFromZero) {
    WriteLevel(1, SimpleLevel());
    // A hand-edited store: the game itself never writes these.
    std::filesystem::create_directories(dir / "data");
    // The values go in as 64-bit integers on purpose. Cut to 32 bits, 5000000000 would become
    // 705032704, which is inside the allowed range and would pass unnoticed.
    engine::OpenSqlitePrefBackend(dir / "data/prefs.sqlite3")
        ->Write({{"score", engine::PrefValue{std::int64_t{-250}}},
                 {"bestScore", engine::PrefValue{std::int64_t{-2147483647 - 1}}},
                 {"money", engine::PrefValue{std::int64_t{5000000000}}}});
    engine::HeadlessOptions options;
    options.levelsDir = dir / "Levels";
    options.dataDir = dir / "data";
    // Created only after the store has been filled, so the game finds the bad values when it
    // starts.
    runner = std::make_unique<engine::HeadlessRunner>(options, RegisterQuartet);
    SaidLines said;
    StartGame();
    std::string err = said.Text();
    EXPECT_EQ(err,
              "quartet: stored score is -250, outside 0 to 2147483647; it starts again from 0\n"
              "quartet: stored bestScore is -2147483648, outside 0 to 2147483647; it starts again from 0\n"
              "quartet: stored money is 5000000000, outside 0 to 2147483647; it starts again from 0\n");
    // The default of -1 tells a stored 0 from a missing key: the counters must be written back as
    // 0, not just removed.
    EXPECT_EQ(prefs().GetInt(keys::kScore, -1), 0);
    EXPECT_EQ(prefs().GetInt(keys::kBestScore, -1), 0);
    EXPECT_EQ(prefs().GetInt(keys::kMoney, -1), 0);
    EXPECT_EQ(level().scoreText->text, "0");
    EXPECT_EQ(level().bestText->text, "0");
}

// While the store's commits fail (a full disk, a folder turned read-only) the screen says so, with
// the reason; once a commit succeeds again the notice goes.
TEST_F(LevelTest, WhileCommitsFailTheScreenSaysProgressIsNotBeingSaved) {
    // The backend refers to these two locals, while the runner is a fixture member that would
    // outlive them. That is why the test destroys the runner itself before it ends.
    engine::MemoryPrefBackend disk;
    bool failing = false;
    engine::HeadlessOptions options;
    options.levelsDir = dir / "Levels";
    options.prefs = [&] {
        return std::make_unique<engine::PrefStore>(std::make_unique<FlakyBackend>(disk, failing));
    };
    runner = std::make_unique<engine::HeadlessRunner>(options, RegisterQuartet);
    SkipTutorial();
    WriteLevel(1, SimpleLevel());
    StartGame();
    // A frame with working commits first, to show that the notice is not on from the beginning.
    runner->Step();
    EXPECT_FALSE(level().noticeText->enabled);

    failing = true;
    prefs().SetInt(keys::kScore, 160);
    runner->Step(2);
    EXPECT_TRUE(level().noticeText->enabled);
    EXPECT_EQ(level().noticeText->text, "PROGRESS IS NOT BEING SAVED: DISK FULL");

    // Nothing is set again here: the 160 from the failing spell must have been kept and committed
    // on a later try.
    failing = false;
    runner->Step(2);
    EXPECT_FALSE(level().noticeText->enabled);
    // Read from the disk rather than through prefs(), so it shows that the commit arrived and not
    // merely that the game remembers the score.
    EXPECT_EQ(std::get<std::int64_t>(disk.Load().at(keys::kScore)), 160);
    runner.reset();  // its last flush writes to the disk above
}
