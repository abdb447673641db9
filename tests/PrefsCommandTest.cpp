// The command line: help and version, refused command lines, and the prefs command on a store.
#include <gtest/gtest.h>

#include "CommandOutcome.h"
#include "TempDir.h"
#include "Version.h"
#include "app/CommandLine.h"
#include "app/PrefsCommand.h"
#include "platform/PrefStore.h"
#include "state/StoredKeys.h"

namespace quartet {
namespace {

// Each call builds a new command line, so no option carries over from one call to the next, as
// with separate runs of the program.
CommandOutcome Quartet(const std::vector<std::string>& args) {
    CommandLine cli;
    AddPrefsCommand(cli);
    return RunCommandLine(cli, args);
}

TEST(PrefsCommandTest, HelpAndVersion) {
    auto version = Quartet({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, std::string("quartet ") + QUARTET_VERSION + "\n");

    auto help = Quartet({"--help"});
    EXPECT_EQ(help.code, 0);
    for (const char* word : {"--data-dir", "--levels", "--seed", "prefs"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    EXPECT_NE(Quartet({"prefs", "--help"}).out.find("set-string"), std::string::npos);
}

TEST(PrefsCommandTest, RefusedCommandLinesNameTheProblemAndWriteNothing) {
    TempDir dir;
    const std::string data = dir.Path().string();
    struct Case {
        std::vector<std::string> args;
        const char* named;
    };
    // The numbers sit just outside their ranges: 18446744073709551616 is 2^64, one more than an
    // unsigned 64-bit seed can hold, and 2147483648 is one more than the largest 32-bit int. "12x"
    // has to be refused whole and not read as 12.
    const std::vector<Case> cases = {
        {{"--bogus"}, "--bogus"},
        {{"--seed", "abc"}, "--seed"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--levels", dir / "missing"}, "--levels"},
        {{"prefs", "--data-dir", data, "set-int", "score", "abc"}, "N"},
        {{"prefs", "--data-dir", data, "set-int", "score", "12x"}, "N"},
        {{"prefs", "--data-dir", data, "set-int", "score", "2147483648"}, "N"},
        {{"prefs", "--data-dir", data, "set-int", "score", ""}, "N"},
        {{"prefs", "--data-dir", data, "set-int", "score"}, "N"},
        {{"prefs", "--data-dir", data, "get"}, "KEY"},
        {{"prefs", "--data-dir", data, "set-string", "k", "v", "extra"}, "extra"},
        {{"prefs", "--data-dir", data}, "subcommand"},
        {{"prefs", "--data-dir", data, "rename", "a", "b"}, "rename"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        auto result = Quartet(c.args);
        EXPECT_EQ(result.code, 2);
        // A refusal is two lines: the first names the problem, the second gives the usage.
        // Standard output stays empty, so a script reading it gets nothing by mistake.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 2) << result.err;
        std::string first = result.err.substr(0, result.err.find('\n'));
        std::string second = result.err.substr(first.size() + 1);
        EXPECT_NE(first.find(c.named), std::string::npos) << result.err;
        EXPECT_EQ(second.rfind("usage: quartet", 0), 0u) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
    // Several of the refused lines named this data folder with a valid key, so opening it
    // afterwards shows that none was carried out in part.
    auto store = engine::OpenPrefStore(data);
    EXPECT_TRUE(store->All().empty());
}

TEST(PrefsCommandTest, EditsTheStoreTheGameReads) {
    TempDir dir;
    const std::string data = dir.Path().string();
    // The value -40 begins with a dash and still has to be taken as the number. Together with the
    // next two calls, this also puts --data-dir before the subcommand's word, before `prefs` and
    // at the very end.
    EXPECT_EQ(Quartet({"prefs", "--data-dir", data, "set-int", "score", "-40"}).code, 0);
    EXPECT_EQ(Quartet({"--data-dir", data, "prefs", "set-string", "0,0", "2,0,3,False \"x\""}).code, 0);
    EXPECT_EQ(Quartet({"prefs", "set-int", "money", "7", "--data-dir", data}).code, 0);
    // Stored as a string although it looks like a number; the quotes in the listing below show the
    // kind was kept.
    EXPECT_EQ(Quartet({"prefs", "--data-dir", data, "set-string", "five", "5"}).code, 0);

    // A key that would break its line is quoted as values are.
    EXPECT_EQ(Quartet({"prefs", "--data-dir", data, "set-int", "tab\there\nnext", "1"}).code, 0);

    auto list = Quartet({"prefs", "--data-dir", data, "list"});
    EXPECT_EQ(list.code, 0);
    // One line per key, in key order, with a tab between key and value. Numbers are bare and
    // strings quoted with their inner quotes escaped, so the two kinds can be told apart. The odd
    // key shows its tab and newline as escapes, which keeps it on one line.
    EXPECT_EQ(
        list.out,
        "0,0\t\"2,0,3,False \\\"x\\\"\"\nfive\t\"5\"\nmoney\t7\nscore\t-40\n\"tab\\there\\nnext\"\t1\n");
    // Deleting takes the key as it was set, not in the quoted form that the listing prints.
    EXPECT_EQ(Quartet({"prefs", "--data-dir", data, "delete", "tab\there\nnext"}).code, 0);
    EXPECT_EQ(Quartet({"prefs", "--data-dir", data, "get", "money"}).out, "7\n");

    auto missing = Quartet({"prefs", "--data-dir", data, "get", "nothing"});
    // A missing key is a failure of a well-formed command, so it gives 1 and not the 2 of a
    // refused command line.
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("nothing"), std::string::npos);

    EXPECT_EQ(Quartet({"prefs", "--data-dir", data, "delete", "money"}).code, 0);
    {
        // The scope lets this store go before the clear below, which would otherwise be refused as
        // the blocked call is.
        auto store = engine::OpenPrefStore(data);
        EXPECT_FALSE(store->HasKey(keys::kMoney));
        EXPECT_EQ(store->GetInt(keys::kScore), -40);
        EXPECT_EQ(store->GetString("five"), "5");

        // While a game holds the store, the command refuses instead of editing a copy.
        auto blocked = Quartet({"prefs", "--data-dir", data, "set-int", "score", "1"});
        EXPECT_EQ(blocked.code, 1);
        EXPECT_EQ(store->GetInt(keys::kScore), -40);
    }
    EXPECT_EQ(Quartet({"prefs", "--data-dir", data, "clear"}).code, 0);
    EXPECT_EQ(Quartet({"prefs", "--data-dir", data, "list"}).out, "");
}

// While a running game holds the store, reading it works beside the game and writing is refused
// with the reason; the game's store is left as it was.
TEST(PrefsCommandTest, AStoreARunningGameHoldsCanBeReadButNotWritten) {
    TempDir dir;
    const std::string data = dir.Path().string();
    auto game = engine::OpenPrefStore(data);
    game->SetInt(keys::kScore, 70);
    // Puts the score into the database before other readers come; until it is written, it is in
    // this store's memory only.
    game->Flush();

    EXPECT_EQ(Quartet({"prefs", "--data-dir", data, "get", keys::kScore}).out, "70\n");
    CommandOutcome list = Quartet({"prefs", "--data-dir", data, "list"});
    EXPECT_EQ(list.code, 0) << list.err;
    // The listing beside a running game has the usual form and exit code 0, so callers need no
    // special case for it.
    EXPECT_EQ(list.out, std::string(keys::kScore) + "\t70\n");
    CommandOutcome set = Quartet({"prefs", "--data-dir", data, "set-int", keys::kScore, "5"});
    EXPECT_EQ(set.code, 1);
    // The message has to give both the reason and the outcome, so that the user knows the 5 was
    // not stored.
    EXPECT_NE(set.err.find("(another running Quartet holds " + data + "/prefs.sqlite3); nothing was written"),
              std::string::npos)
        << set.err;
    // The game has to let go first, so that the check opens the store for itself and reads what
    // was left in the file.
    game.reset();
    EXPECT_EQ(engine::OpenPrefStore(data)->GetInt(keys::kScore), 70);
}

}  // namespace
}  // namespace quartet
