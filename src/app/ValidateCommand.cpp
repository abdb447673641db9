// Validation of what a level designer edits: each line is "PATH: problem" or "PATH: warning:
// problem"; the exit code is 1 when any file cannot be used.
#include "app/ValidateCommand.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "game/GameConfigFile.h"
#include "game/LevelFile.h"
#include "game/LevelFiles.h"
#include "platform/Format.h"
#include "platform/Resources.h"
#include "platform/TextFile.h"

namespace quartet {

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage = "usage: quartet validate [--levels DIR] [FILE|DIR]...";

// Adds a bare "s" for every count but 1, so 0 gives "0 levels" and 1 gives "1 level"; a word with
// an irregular plural would come out wrong.
std::string Plural(long long n, const std::string& word) {
    return engine::FormatInt(n) + " " + word + (n == 1 ? "" : "s");
}

// Gathers one run's findings: the checks print each line as they meet it and keep only counts, so
// Finish must come last, after every path has been checked.
class Validation {
public:
    explicit Validation(std::ostream& out) : out_(out) {}

    // A path from the command line: a level file, a configuration file, a folder of level files,
    // or an assets folder (one with a Levels folder in it).
    void Path(const std::string& path) {
        // The error_code overloads keep a bad path from throwing, so it becomes a printed problem
        // and the remaining paths are still checked.
        std::error_code ec;
        fs::file_status status = fs::status(path, ec);
        if (!fs::exists(status)) {
            // A status that could not be determined also counts as not existing here; ec tells the
            // two apart, so a folder without access rights is not reported as missing.
            Error(path, ec && ec != std::errc::no_such_file_or_directory ? "cannot be read: " + ec.message()
                                                                         : "does not exist");
        } else if (fs::is_directory(status)) {
            // If this look fails, it yields false and the path is handled as a plain folder of
            // level files.
            if (fs::is_directory(fs::path(path) / "Levels", ec))
                Assets(engine::Resources(path));
            else
                Levels(path);
        } else if (fs::path(path).stem() == "GameConfig") {
            // Only the stem is compared, so the extension does not matter; any other file is
            // checked as a level, whatever its name.
            ConfigFile(path);
        } else {
            LevelFile(path);
        }
    }

    // The level folder and the configuration that the game would read.
    void Assets(const engine::Resources& resources) {
        Levels(resources.FolderPath("Levels"));
        // When no configuration is found, the default path is passed on, so that reading it fails
        // and the problem names the file that was expected.
        ConfigFile(resources.PathOf("GameConfig")
                       .value_or((fs::path(resources.AssetRoot()) / "GameConfig.json").string()));
    }

    // The folder as the game sees it: the files named "Level k.json" or "Level k.txt".
    void Levels(const std::string& folder) {
        // The folder takes the place of the bundled levels, so the "Levels/..." names below
        // resolve inside it.
        const engine::Resources resources("", folder);
        const LevelFiles files = LevelFiles::Find(resources);
        if (!files.problem.empty()) {
            Error(folder, "cannot be listed: " + files.problem);
            return;
        }
        for (const std::string& entry : files.unreadable) Error(folder, "cannot look at " + entry);
        for (const LevelFiles::NotAFile& entry : files.notFiles)
            Error((fs::path(folder) / entry.name).string(), entry.reason + "; it is not read as a level");
        // There is no return here: a folder holding only misnamed files gets this error and then,
        // below, a warning for each such file.
        if (files.numbers.empty())
            Error(folder, "no level files (levels are named \"Level 1.json\", \"Level 2.json\", ...)");
        for (int k : files.numbers)
            LevelFile(resources.PathOf("Levels/Level " + engine::FormatInt(k)).value_or(folder));
        // What looks like a level but is not read as one is most likely a typo.
        for (const std::string& name : resources.ListFiles("Levels").names) {
            const fs::path file = fs::path(folder) / name;
            if (file.extension() != ".json" && file.extension() != ".txt") continue;
            // 0 marks a name that is not a level's. With both "Level 3.json" and "Level 3.txt"
            // present, both give 3, and the one PathOf does not choose is warned about. Paths are
            // compared as text, so both sides must spell the folder the same way.
            const int k = LevelFiles::NumberOfName(name);
            if (k == 0)
                Warning(file.string(),
                        "is not a level: levels are named \"Level k.json\" or \"Level k.txt\", k from 1 "
                        "without leading zeros");
            else if (resources.PathOf("Levels/Level " + engine::FormatInt(k)) != file.string())
                Warning(file.string(), "is never read: Level " + engine::FormatInt(k) + ".json comes first");
        }
    }

    void LevelFile(const std::string& path) {
        std::optional<std::string> text = Read(path);
        if (!text) return;
        FileCheck<nlohmann::json> check = CheckLevel(*text);
        Report(path, check.errors, check.warnings);
        // A level with warnings alone still counts as ok, as long as the check produced a value.
        if (check.value) ++levelsOk_;
    }

    void ConfigFile(const std::string& path) {
        std::optional<std::string> text = Read(path);
        if (!text) return;
        FileCheck<GameConfigData> check = CheckGameConfig(*text);
        Report(path, check.errors, check.warnings);
    }

    // The summary line and the exit code.
    int Finish() {
        // Warnings do not count here, so a run that printed only warnings ends with 0. The ok
        // count covers levels only: checking just a configuration prints "0 levels ok".
        if (errors_ == 0) {
            out_ << Plural(levelsOk_, "level") << " ok\n";
            return 0;
        }
        out_ << Plural(errors_, "problem") << " in "
             << Plural(static_cast<long long>(faultyFiles_.size()), "file") << "\n";
        return 1;
    }

private:
    std::optional<std::string> Read(const std::string& path) {
        engine::Result<std::string> text = engine::ReadTextFile(path);
        if (!text) {
            Error(path, text.error());
            return std::nullopt;
        }
        return std::move(*text);
    }

    void Report(const std::string& path, const std::vector<std::string>& errors,
                const std::vector<std::string>& warnings) {
        for (const std::string& line : errors) Error(path, line);
        for (const std::string& line : warnings) Warning(path, line);
    }

    void Error(const std::string& path, const std::string& line) {
        out_ << path << ": " << line << "\n";
        ++errors_;
        // A set, so a file with three errors adds 3 to the problems but 1 to the files: "3
        // problems in 1 file".
        faultyFiles_.insert(path);
    }

    void Warning(const std::string& path, const std::string& line) {
        out_ << path << ": warning: " << line << "\n";
    }

    std::ostream& out_;
    long long levelsOk_ = 0;
    long long errors_ = 0;
    std::set<std::string> faultyFiles_;
};

}  // namespace

void AddValidateCommand(CommandLine& cli) {
    // The parser fills this list after this function has returned, and the action reads it later
    // still; the shared pointer held by the action keeps it alive until then.
    auto paths = std::make_shared<std::vector<std::string>>();
    GlobalOptions& globals = cli.Globals();
    CLI::App& validate = cli.AddCommand(
        "validate", "Check level files and GameConfig.json and print every problem", kUsage,
        [paths, &globals](std::ostream& out, std::ostream&) {
            Validation validation(out);
            // The levels folder option matters only when no path is given; named paths are checked
            // on their own, without the bundled files.
            if (paths->empty())
                validation.Assets(engine::Resources(engine::DefaultAssetRoot(), globals.levelsDir));
            for (const std::string& path : *paths) validation.Path(path);
            return validation.Finish();
        });
    // The emptied description applies to a copy of the validator and keeps its text out of the
    // help; the folder must still exist.
    validate
        .add_option("--levels", globals.levelsDir,
                    "Folder of level files to check instead of the bundled ones")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory.description(""));
    validate.add_option("PATH", *paths,
                        "Level files, GameConfig.json, folders of level files or assets folders "
                        "(default: the bundled levels, or --levels, and GameConfig.json)");
}

}  // namespace quartet
