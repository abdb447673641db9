// `quartet validate`: every problem of a folder of levels as the game would load it, the exit code,
// and the bundled files passing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "CommandOutcome.h"
#include "GameFixture.h"
#include "TempDir.h"
#include "app/CommandLine.h"
#include "app/ValidateCommand.h"

namespace quartet {
namespace {

// Runs the validate command inside the test process and checks its exit code and printed text.
// Validate builds a new CommandLine for each call, puts the command's name before the arguments
// and returns the outcome. The tests pin three exit codes: 0 when there are no problems, even with
// warnings, 1 when there are problems and 2 when the --levels folder does not exist.
CommandOutcome Validate(const std::vector<std::string>& args) {
    CommandLine cli;
    AddValidateCommand(cli);
    std::vector<std::string> line = {"validate"};
    line.insert(line.end(), args.begin(), args.end());
    return RunCommandLine(cli, line);
}

TEST(ValidateCommandTest, BundledLevelsAndConfigPass) {
    CommandOutcome outcome = Validate({});
    EXPECT_EQ(outcome.code, 0) << outcome.out;
    EXPECT_EQ(outcome.out, "12 levels ok\n");
}

TEST(ValidateCommandTest, NamesEveryProblemOfAFolderAsTheGameLoadsIt) {
    TempDir dir;
    const std::string levels = dir / "Levels";
    const std::string first = dir.Write("Levels/Level 1.json", SimpleLevel("13"));
    const std::string second = dir.Write(
        "Levels/Level 2.json", R"({"boardSize": 4, "difficultyLevels": [{"scoreThreshold": 0, "colorCount": 2,
        "shapeTypes": [1], "shapePercents": [100]}, {"colorCount": 3}]})");
    const std::string shadowed = dir.Write("Levels/Level 2.txt", "{");
    const std::string typo = dir.Write("Levels/level 3.json", "{");
    const std::string fourth = dir.Write("Levels/Level 4.json", "{");
    const std::string config = dir.Write("GameConfig.json", "[]");

    CommandOutcome outcome = Validate({levels, config, dir / "nowhere.json"});
    EXPECT_EQ(outcome.code, 1);
    const std::string expected =
        first + ": boardSize is 13, larger than the 12 cells a side the screen can show\n" + second +
        ": warning: difficultyLevels[1] has no scoreThreshold, so no score chooses it\n" + fourth +
        ": not valid JSON: ";
    EXPECT_TRUE(outcome.out.starts_with(expected)) << outcome.out;
    EXPECT_NE(
        outcome.out.find("\n" + shadowed + ": warning: is never read: Level 2.json comes first\n" + typo +
                         ": warning: is not a level: levels are named \"Level k.json\" or \"Level k.txt\", "
                         "k from 1 without leading zeros\n" +
                         config + ": the top level is not a JSON object\n" + dir / "nowhere.json" +
                         ": does not exist\n4 problems in 4 files\n"),
        std::string::npos)
        << outcome.out;

    // A key given twice is refused, though the game would have read its last value.
    const std::string twice =
        dir.Write("twice.json", R"({"boardSize": 4, "boardSize": 5, "difficultyLevels": [
        {"scoreThreshold": 0, "colorCount": 2, "shapeTypes": [1], "shapePercents": [100]}]})");
    EXPECT_EQ(Validate({twice}).out, twice + ": boardSize is given more than once\n1 problem in 1 file\n");

    // Warnings alone pass; a folder with no level files does not.
    EXPECT_EQ(Validate({second}).code, 0);
    EXPECT_TRUE(Validate({second}).out.ends_with("\n1 level ok\n"));
    std::filesystem::create_directories(dir / "Empty");
    EXPECT_EQ(
        Validate({"--levels", dir / "Empty"}).out,
        dir / "Empty" +
            ": no level files (levels are named \"Level 1.json\", \"Level 2.json\", ...)\n1 problem in 1 "
            "file\n");
    EXPECT_EQ(Validate({"--levels", dir / "missing"}).code, 2);
}

// Nothing validate is pointed at can make it wait or read without end: each such path gets its
// own line, a FIFO named as a level in a folder too.
TEST(ValidateCommandTest, RefusesWhatIsNotARegularFileWithoutReadingIt) {
    TempDir dir;
    const std::string fifo = dir / "Levels/Level 1.json";
    std::filesystem::create_directories(dir / "Levels");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    dir.Write("Levels/Level 2.json", SimpleLevel("4"));

    CommandOutcome outcome = Validate({"/dev/zero", fifo, dir / "Levels"});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.out, "/dev/zero: is a character device, not a regular file\n" + fifo +
                               ": is a FIFO, not a regular file\n" + fifo +
                               ": is a FIFO, not a regular file; it is not read as a level\n"
                               "3 problems in 2 files\n");
}

}  // namespace
}  // namespace quartet
