// The whole game over a data folder in trouble: a damaged store, a folder that cannot be written.
// Each says what is wrong in one line and the game plays on; what the player had is kept where it
// still can be. (The store on its own: PrefStoreTest; a store held by another running Quartet:
// tests/locked-store-test.sh.)
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BoardPlayer.h"
#include "CommandOutcome.h"
#include "SaidLines.h"
#include "TempDir.h"
#include "app/CommandLine.h"
#include "app/GameScene.h"
#include "app/PrefsCommand.h"
#include "game/JelGroup.h"
#include "platform/PrefStore.h"
#include "platform/Rendering.h"
#include "platform/Resources.h"
#include "state/StoredKeys.h"

using namespace quartet;

namespace {

namespace fs = std::filesystem;

constexpr const char* kBlock = "0,0,3,False-0,1,3,False-0,2,3,False-0,3,3,False";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A store that a game has written: past the tutorial, one block on the board, a score.
void WriteStore(const std::string& dataDir) {
    auto store = engine::OpenPrefStore(dataDir);
    store->SetInt(keys::kFtueDone, 1);
    store->SetInt(keys::kScore, 130);
    store->SetInt(keys::kBestScore, 400);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) store->SetString(CellKey({x, y}), x == 1 && y == 2 ? kBlock : "");
}

// Starts the game on the folder, swipes, quits; returns what went wrong, "" when nothing did.
// With `notKept` the screen must say that this play will not be saved, otherwise it must not.
// assetRoot: "" for the usual assets.
std::string PlayOn(const std::string& dataDir, bool expectStoredBoard, bool notKept,
                   const std::string& assetRoot = "") {
    engine::HeadlessOptions options;
    options.dataDir = dataDir;
    options.assetRoot = assetRoot;
    engine::HeadlessRunner runner(options, RegisterQuartet);
    BoardPlayer player(runner);
    if (!player.StartGame()) return "no board was built";
    const engine::Text* notice = Level::Instance() ? Level::Instance()->noticeText : nullptr;
    const bool shown =
        notice && notice->enabled && notice->text.find("WILL NOT BE SAVED") != std::string::npos;
    if (shown != notKept)
        return notKept ? "the screen does not say the play is not saved" : "a needless notice";
    if (expectStoredBoard) {
        Cell* cell = player.board()->CellAt({1, 2});
        if (!cell || !cell->jelGroup || cell->jelGroup->jelList.size() != 4)
            return "the stored block is gone";
        if (CurrentGame::score() != 130 || CurrentGame::bestScore() != 400)
            return "the stored scores are gone";
    }
    player.WaitSettled();
    player.Swipe(InputManager::Direction::Left);
    player.QuitAndCompare();
    std::string problems;
    for (const std::string& p : player.problems()) problems += p + "; ";
    return problems;
}

// `prefs get` and `list` show a store that can be read but not written; a change is refused.
std::string PrefsReadButDoNotWrite(const std::string& dataDir) {
    auto prefs = [&](std::vector<std::string> args) {
        CommandLine cli;
        AddPrefsCommand(cli);
        args.insert(args.begin(), {"prefs", "--data-dir", dataDir});
        return RunCommandLine(cli, args);
    };
    CommandOutcome list = prefs({"list"});
    if (list.code != 0 || list.out.find("score\t130\n") == std::string::npos)
        return "prefs list did not show the read-only store: " + list.err;
    CommandOutcome get = prefs({"get", "bestScore"});
    if (get.code != 0 || get.out != "400\n") return "prefs get did not read the read-only store: " + get.err;
    if (prefs({"set-int", "score", "1"}).code != 1) return "prefs set-int on a read-only store did not fail";
    return "";
}

TEST(DataFolderTroubleTest, ADamagedStoreIsMovedAsideAndANewGameIsKeptInAFreshOne) {
    TempDir source;
    WriteStore(source.Path().string());
    const std::string sound = ReadFile(source / "prefs.sqlite3");
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"truncated", sound.substr(0, sound.size() / 3)},
        {"garbage", std::string(8192, '\x7f')},
        {"empty header page", std::string("SQLite format 3\0", 16) + std::string(sound.size() - 16, '\0')},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        TempDir dir;
        dir.Write("prefs.sqlite3", bytes);
        const std::string path = dir / "prefs.sqlite3";

        SaidLines said;
        std::string problems = PlayOn(dir.Path().string(), false, false);
        std::string err = said.Text();
        EXPECT_EQ(problems, "");
        ASSERT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(err.rfind("quartet: preferences " + path + " were damaged (", 0), 0u) << err;
        EXPECT_NE(err.find("); moved to " + path + ".corrupt-"), std::string::npos) << err;
        EXPECT_NE(err.find(" and starting with defaults\n"), std::string::npos) << err;

        // The damaged bytes are kept for a look; the new game went to a fresh store.
        std::vector<std::string> names = Names(dir.Path());
        ASSERT_EQ(
            std::count_if(names.begin(), names.end(),
                          [](const std::string& n) { return n.rfind("prefs.sqlite3.corrupt-", 0) == 0; }),
            1);
        auto moved = std::find_if(names.begin(), names.end(), [](const std::string& n) {
            return n.rfind("prefs.sqlite3.corrupt-", 0) == 0;
        });
        EXPECT_TRUE(ReadFile(dir / *moved) == bytes);
        auto fresh = engine::OpenPrefStore(dir.Path().string());
        int cells = 0, filled = 0;
        for (const auto& [key, value] : fresh->All())
            if (const auto* text = std::get_if<std::string>(&value)) {
                ++cells;
                filled += !text->empty();
            }
        EXPECT_EQ(cells, 16);
        EXPECT_GT(filled, 0);
    }
}

// Run as an unprivileged user, so that file modes hold even when the tests run as root.
constexpr uid_t kUnprivileged = 65534;
bool BecomeUnprivileged() {
    if (::geteuid() != 0) return true;
    return ::setgid(kUnprivileged) == 0 && ::setuid(kUnprivileged) == 0;
}

// Why the unprivileged child cannot run here ("" when it can): the user cannot be become (no
// CAP_SETUID in a container), or a folder above `folder` is closed to it.
std::string WhyNotUnprivileged(const fs::path& folder) {
    if (::geteuid() != 0) return "";
    const pid_t child = ::fork();
    if (child == 0) std::_Exit(BecomeUnprivileged() ? 0 : 1);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "cannot become user " + std::to_string(kUnprivileged) + " to test file modes as root";
    for (fs::path p = folder.parent_path(); !p.empty(); p = p.parent_path()) {
        struct stat st {};
        if (::stat(p.c_str(), &st) == 0 && (st.st_mode & S_IXOTH) == 0 && st.st_uid != kUnprivileged)
            return "user " + std::to_string(kUnprivileged) + " cannot enter " + p.string() +
                   ", which holds the test's temporary folder";
        if (p == p.root_path()) break;
    }
    return "";
}

// The assets copied beside the test's folder, readable by anyone: the checkout may lie in a folder
// only its owner may enter (a clone in a 0700 home), and the unprivileged child is not its owner.
std::string AssetsAnyoneCanRead(const TempDir& root) {
    const fs::path copy = root.Path() / "assets";
    fs::copy(engine::DefaultAssetRoot(), copy, fs::copy_options::recursive);
    const fs::perms folder = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec;
    const fs::perms file =
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(copy, folder);
    for (const auto& entry : fs::recursive_directory_iterator(copy))
        fs::permissions(entry.path(), entry.is_directory() ? folder : file);
    return copy.string();
}

TEST(DataFolderTroubleTest, AReadOnlyFolderPlaysOnFromWhatItHoldsAndChangesNothing) {
    // The child is forked, so it plays on this very folder and the checks below see what it did.
    GTEST_FLAG_SET(death_test_style, "fast");
    struct Case {
        const char* name;
        bool stored;
        const char* message;
    };
    const Case cases[] = {
        {"a player's folder", true,
         "cannot write preferences [^\n]*/prefs\\.sqlite3 \\(the folder is read-only\\); playing on from "
         "what it "
         "holds, with changes kept in memory only for this run\n"},
        {"an empty folder", false,
         "cannot write preferences [^\n]*/prefs\\.sqlite3 \\(the folder is read-only\\); keeping preferences "
         "in "
         "memory only for this run\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir root;
        if (std::string why = WhyNotUnprivileged(root.Path()); !why.empty()) GTEST_SKIP() << why;
        const std::string assets = AssetsAnyoneCanRead(root);
        const std::string dataDir = root / "Quartet";
        fs::create_directories(dataDir);
        if (c.stored) WriteStore(dataDir);
        const std::vector<std::string> before = Names(dataDir);
        const std::string bytes = c.stored ? ReadFile(dataDir + "/prefs.sqlite3") : "";
        fs::permissions(root.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        fs::permissions(dataDir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        for (const std::string& name : before)
            fs::permissions(dataDir + "/" + name, fs::perms::owner_read | fs::perms::owner_write |
                                                      fs::perms::group_read | fs::perms::others_read);

        EXPECT_EXIT(
            {
                if (!BecomeUnprivileged()) {
                    std::fprintf(stderr, "cannot drop root for the test\n");
                    std::_Exit(3);
                }
                std::string problems = PlayOn(dataDir, c.stored, true, assets);
                if (c.stored) problems += PrefsReadButDoNotWrite(dataDir);
                if (!problems.empty()) std::fprintf(stderr, "%s\n", problems.c_str());
                std::fflush(stderr);
                std::_Exit(problems.empty() ? 0 : 1);
            },
            testing::ExitedWithCode(0), c.message);

        fs::permissions(dataDir, fs::perms::owner_all);
        EXPECT_EQ(Names(dataDir), before);
        if (c.stored) {
            EXPECT_TRUE(ReadFile(dataDir + "/prefs.sqlite3") == bytes);
        }
    }
}

// A level file or folder that exists but cannot be read is named as such, not as missing.
TEST(DataFolderTroubleTest, AnUnreadableLevelFileOrFolderIsNamedWithTheCause) {
    GTEST_FLAG_SET(death_test_style, "fast");
    const struct {
        const char* name;
        bool folderLocked;
        const char* message;
    } cases[] = {
        {"an unreadable file", false,
         "Level 1 can't be played: [^\n]*Level 1\\.json cannot be read: Permission denied"},
        {"an unlistable folder", true, "The level folder [^\n]*Levels cannot be listed: Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir root;
        if (std::string why = WhyNotUnprivileged(root.Path()); !why.empty()) GTEST_SKIP() << why;
        const std::string assets = AssetsAnyoneCanRead(root);
        const std::string levels = root / "Levels";
        fs::create_directories(levels);
        std::ofstream(levels + "/Level 1.json") << "{\"boardSize\": 4, \"difficultyLevels\": []}";
        fs::permissions(root.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        if (c.folderLocked)
            fs::permissions(levels, fs::perms::owner_all);
        else
            fs::permissions(levels + "/Level 1.json", fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EXIT(
            {
                if (!BecomeUnprivileged()) std::_Exit(3);
                engine::HeadlessOptions options;
                options.assetRoot = assets;
                options.levelsDir = levels;
                engine::HeadlessRunner runner(options, RegisterQuartet);
                runner.LoadScene("Game");
                runner.Step();
                Level* level = Level::Instance();
                std::_Exit(level && level->board && level->board->cells.empty() ? 0 : 1);
            },
            testing::ExitedWithCode(0), c.message);
        fs::permissions(levels, fs::perms::owner_all);
    }
}

}  // namespace
