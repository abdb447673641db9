// The program's command line: the global options, the registered subcommands and what runs when
// none is given. Each subcommand lives in its own file under src/app and registers itself here.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace quartet {

struct GlobalOptions {
    std::string dataDir;    // empty: the per-user folder of the platform
    std::string levelsDir;  // empty: the levels among the assets
    std::optional<std::uint64_t> seed;
    std::optional<long long> date;  // --date: the UTC day the daily board plays instead of today

    // --data-dir, else the platform's per-user folder; empty when there is none.
    std::string ResolvedDataDir() const;
};

// Adds --seed N to `app` (the root or a subcommand): a whole number >= 0, kept in `seed`.
void AddSeedOption(CLI::App& app, std::optional<std::uint64_t>& seed, const std::string& description);

// Adds --date YYYY-MM-DD to `app`: a calendar date, kept in `date` as its UTC day number.
void AddDateOption(CLI::App& app, std::optional<long long>& date);

// Runs once the whole command line has parsed; returns the process exit code.
using CommandAction = std::function<int(std::ostream& out, std::ostream& err)>;

class CommandLine {
public:
    CommandLine();
    ~CommandLine();

    CLI::App& Root() { return *root_; }
    GlobalOptions& Globals() { return globals_; }

    // Adds a subcommand; usage is the one-line synopsis shown under a parse error in it.
    CLI::App& AddCommand(const std::string& name, const std::string& description, std::string usage,
                         CommandAction action);
    // What runs with no subcommand.
    void SetDefaultAction(CommandAction action) { defaultAction_ = std::move(action); }

    // Exit codes: 0 for help and version, 2 for a command line that does not parse, else the
    // action's.
    int Run(int argc, const char* const* argv);
    // args without the program name.
    int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

private:
    struct Command {
        CLI::App* app;
        std::string usage;
        CommandAction action;
    };

    std::unique_ptr<CLI::App> root_;
    GlobalOptions globals_;
    std::vector<Command> commands_;
    CommandAction defaultAction_;
};

}  // namespace quartet
