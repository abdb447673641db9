// Parsing the command line with CLI11 and dispatching to the chosen subcommand.
#include "app/CommandLine.h"

#include <SDL.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>

#include "Version.h"
#include "game/rules/DailyBoard.h"
#include "platform/Format.h"

namespace quartet {

namespace {

// Printed under a parse error when no subcommand was recognised; otherwise Run shows that
// subcommand's own usage.
constexpr const char* kRootUsage =
    "usage: quartet [--data-dir DIR] [--levels DIR] [--seed N] [COMMAND ...]  (quartet --help for more)";

}  // namespace

std::string GlobalOptions::ResolvedDataDir() const {
    if (!dataDir.empty()) return dataDir;
    // Only the path lookup: SDL creates the folder and needs no SDL_Init for it.
    char* path = SDL_GetPrefPath("Quartet", "Quartet");
    // No folder from SDL becomes an empty string, so callers must handle an empty result. SDL
    // allocated the path, hence the copy and SDL_free below.
    if (!path) return "";
    std::string result = path;
    SDL_free(path);
    return result;
}

// The text is parsed twice: the check turns bad input into a parse error, then the callback stores
// the number. The callback holds `seed` by reference, so it must outlive the parsing of `app`.
void AddSeedOption(CLI::App& app, std::optional<std::uint64_t>& seed, const std::string& description) {
    app.add_option_function<std::string>(
           "--seed", [&seed](const std::string& text) { seed = engine::ParseUint64(text); }, description)
        ->type_name("N")
        ->check(CLI::Validator(
            [](std::string& text) {
                // A CLI11 validator reports success with an empty string and anything else as the
                // error message.
                return engine::ParseUint64(text) ? std::string()
                                                 : "'" + text + "' is not a whole number >= 0";
            },
            ""));
}

// Works like AddSeedOption: the check refuses a bad date before the callback stores the day
// number, and `date` must outlive the parsing.
void AddDateOption(CLI::App& app, std::optional<long long>& date) {
    app.add_option_function<std::string>(
           "--date", [&date](const std::string& text) { date = rules::ParseDate(text); },
           "Play the daily board of another day (UTC) instead of today's")
        ->type_name("YYYY-MM-DD")
        ->check(CLI::Validator(
            [](std::string& text) {
                return rules::ParseDate(text) ? std::string()
                                              : "'" + text + "' is not a date YYYY-MM-DD from 1970 on";
            },
            ""));
}

CommandLine::CommandLine()
    : root_(std::make_unique<CLI::App>("Quartet, a puzzle of sliding jelly.", "quartet")) {
    // The options below write straight into globals_, so its values are complete only after a
    // parse.
    CLI::App& root = *root_;
    root.set_version_flag("--version", std::string("quartet ") + QUARTET_VERSION,
                          "Print the version and exit");
    root.add_option("--data-dir", globals_.dataDir, "Folder of the stored preferences")->type_name("DIR");
    root.add_option("--levels", globals_.levelsDir,
                    "Folder of level files to play instead of the bundled ones")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory.description(""));
    AddSeedOption(root, globals_.seed, "Seed of the random source, for repeatable games");
    AddDateOption(root, globals_.date);
    // Stays in force until SetDefaultAction replaces it. Capturing `this` holds because the class
    // can be neither copied (it owns a unique_ptr) nor moved (it declares a destructor).
    defaultAction_ = [this](std::ostream& out, std::ostream&) {
        out << root_->help();
        return 0;
    };
}

// Defined here because the header only forward-declares CLI::App, and unique_ptr needs the full
// type to delete it.
CommandLine::~CommandLine() = default;

// Registers the subcommand with CLI11 and remembers its usage and action for Run. The returned
// reference lets the caller add options; root_ owns the object, and commands_ only points to it.
CLI::App& CommandLine::AddCommand(const std::string& name, const std::string& description, std::string usage,
                                  CommandAction action) {
    CLI::App* sub = root_->add_subcommand(name, description);
    commands_.push_back({sub, std::move(usage), std::move(action)});
    return *sub;
}

int CommandLine::Run(int argc, const char* const* argv) {
    // Skips the program name; min keeps the range valid when argc is 0.
    std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    return Run(args, std::cout, std::cerr);
}

int CommandLine::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // CLI11 takes a vector of arguments last first: `--seed 7 sim` goes in as `sim`, `7`,
    // `--seed`.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        root_->parse(reversed);
    } catch (const CLI::ParseError& e) {
        // CLI11 also throws for help and version, with the Success code; exit prints their text
        // and returns 0.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return root_->exit(e, out, err);
        std::string usage = kRootUsage;
        std::string message = e.what();
        for (const auto& command : commands_) {
            if (!command.app->parsed()) continue;
            usage = command.usage;
            // CLI11 reports a mistyped subcommand only as a missing one; name the word instead.
            auto left = command.app->remaining();
            // Applies only to a subcommand that requires a nested one, got none and has words left
            // over. The first of those words is taken as the mistyped name.
            if (!command.app->get_subcommands().size() && !left.empty() &&
                command.app->get_require_subcommand_min() > 0)
                message = command.app->get_name() + ": unknown command '" + left.front() + "'";
        }
        err << "quartet: " << message << "\n" << usage << "\n";
        return 2;
    }
    // Reached only after a parse without errors. The first registered command that was parsed
    // runs, and its return value becomes the exit code.
    for (const auto& command : commands_)
        if (command.app->parsed()) return command.action(out, err);
    return defaultAction_(out, err);
}

}  // namespace quartet
