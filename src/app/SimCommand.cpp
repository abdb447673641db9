// The simulator command: reads and checks the levels (the "Level k" files, as the game reads them),
// plays the games on every core, prints the summary and writes the plot and JSON (OutputFile).
// Ctrl+C, SIGTERM and SIGHUP stop the games; what finished is summed up and written all the same.
#include "app/SimCommand.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/CommandLine.h"
#include "app/LevelRulesFile.h"
#include "app/OutputFile.h"
#include "app/SimGames.h"
#include "app/SimPlot.h"
#include "app/SimSummary.h"
#include "game/LevelFiles.h"
#include "platform/Format.h"
#include "platform/Resources.h"

namespace quartet {

namespace {

// Plays many bot games on the level rules and reports the figures as a table and, if asked, as
// JSON lines and an SVG plot. Arguments, levels and output paths are checked first, so a bad
// request fails before any game is played. The games then run under temporary signal handlers,
// with each game's line going to a spool file that is copied behind the summary at the end. The
// handlers and the run share two global atomics, through which a signal ends the games early
// without losing what finished. Refusals and failed writes give exit code 2.
constexpr const char* kUsage =
    "usage: quartet sim [--levels DIR] [--level K|--all] [--games N] [--bot random|greedy|lookahead[,...]] "
    "[--seed S] [--jobs J] [--json FILE] [--plot FILE.svg]";

std::atomic<bool> gInterrupted{false};
std::atomic<int> gSignal{0};
extern "C" void OnStopSignal(int signal) {
    // The number is stored before the flag, so code that sees the flag set also finds the signal
    // that set it.
    gSignal.store(signal);
    gInterrupted.store(true);
}

// Ctrl+C, SIGTERM and SIGHUP stop the run the same way while it lasts. Without SA_RESTART, so a
// wait for a pipe's reader ends too.
class StopSignals {
public:
    StopSignals() {
        // Cleared before the handlers go in; clearing afterwards could wipe out a signal that had
        // just arrived.
        gInterrupted.store(false);
        gSignal.store(0);
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        // The earlier action of each signal is kept at the same index, and the destructor puts it
        // back from there.
        for (std::size_t k = 0; k < kSignals.size(); ++k) sigaction(kSignals[k], &action, &previous_[k]);
    }
    ~StopSignals() {
        for (std::size_t k = 0; k < kSignals.size(); ++k) sigaction(kSignals[k], &previous_[k], nullptr);
    }
    // A copy would restore the old handlers a second time, possibly while the run still needs its
    // own.
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    // The exit code of a run stopped by a signal: 128 + its number.
    static int ExitCode() { return 128 + gSignal.load(); }

private:
    static constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};
    std::array<struct sigaction, 3> previous_{};
};

struct SimArgs {
    int level = 1;
    bool all = false;
    std::string games = "100";  // read here, so a number too big for 64 bits is refused, not clamped
    std::string bots = "random";
    int jobs = 0;  // 0: not given
    // Tells an explicit --jobs 0, which is refused, from no --jobs, which means one thread per
    // core.
    bool jobsGiven = false;
    std::string json;
    std::string plot;
};

// "levels 1 to 12", "levels 1, 3 and 7".
std::string LevelsHeld(const std::vector<int>& numbers) {
    // The list must not be empty, since front and back are read without a check. LoadLevels
    // refuses an empty folder before it gets here.
    if (numbers.size() == 1) return "level " + engine::FormatInt(numbers.front());
    // Relies on ascending numbers without repeats: for 1 to 12, 12 - 1 + 1 equals the 12 entries,
    // so there is no gap. For 1, 3 and 7 the span is 7 against 3 entries, and they are listed one
    // by one.
    if (numbers.back() - numbers.front() + 1 == static_cast<int>(numbers.size()))
        return "levels " + engine::FormatInt(numbers.front()) + " to " + engine::FormatInt(numbers.back());
    std::string out = "levels ";
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        // At most ten numbers are written out. An eleventh ends the text with dots, so a folder
        // with many gaps still gives a short line.
        if (k == 10) return out + " ...";
        out += (k == 0 ? "" : k + 1 == numbers.size() ? " and " : ", ") + engine::FormatInt(numbers[k]);
    }
    return out;
}

// The levels to play, or a one-line reason.
engine::Result<std::vector<SimLevel>> LoadLevels(const SimArgs& args, const GlobalOptions& globals) {
    using R = engine::Result<std::vector<SimLevel>>;
    engine::Resources resources(engine::DefaultAssetRoot(), globals.levelsDir);
    const std::string folder = resources.FolderPath("Levels");
    std::error_code ec;
    // Tested ahead of the listing so that a missing folder gets its own message, apart from one
    // that cannot be listed or holds no levels.
    if (!std::filesystem::is_directory(folder, ec))
        return R::Fail("levels folder " + folder + " does not exist");
    const LevelFiles files = LevelFiles::Find(resources);
    if (!files.problem.empty())
        return R::Fail("levels folder " + folder + " cannot be listed: " + files.problem);
    if (files.numbers.empty())
        return R::Fail("no level files in " + folder +
                       " (levels are named \"Level 1.json\", \"Level 2.json\", ...)");
    if (!args.all && !files.Has(args.level))
        return R::Fail("--level " + engine::FormatInt(args.level) + " is not a level of " + folder +
                       ", which holds " + LevelsHeld(files.numbers));
    std::vector<SimLevel> levels;
    for (int k : files.numbers) {
        // Without --all the other files are skipped unread, so a broken level does not stop a run
        // of a different one.
        if (!args.all && k != args.level) continue;
        engine::Result<LevelRulesFile> level = LoadLevelRules(resources, k);
        if (!level) return R::Fail(level.error());
        levels.push_back({k, level->path, std::move(level->rules)});
    }
    return levels;
}

std::string Clock(double seconds) {
    // Rounded to whole seconds before the split, so 59.6 becomes 60 and prints as "1:00" rather
    // than "0:60". Minutes are not turned into hours: 3700 seconds print as "61:40".
    long long s = static_cast<long long>(seconds + 0.5);
    std::string sec = engine::FormatInt(s % 60);
    return engine::FormatInt(s / 60) + ":" + (sec.size() < 2 ? "0" : "") + sec;
}

std::string Reason(int error) { return std::strerror(error); }

int RunSim(const SimArgs& args, const GlobalOptions& globals, std::ostream& out, std::ostream& err) {
    auto fail = [&err](const std::string& line) {
        err << "quartet sim: " << line << "\n";
        return 2;
    };
    const std::optional<std::uint64_t> games = engine::ParseUint64(args.games);
    // Finds text such as "-5", which does not parse as it stands but does without its minus sign,
    // so that it gets the "at least 1" message and not the one for text that is no number.
    const bool negative = !games && args.games.size() > 1 && args.games[0] == '-' &&
                          engine::ParseUint64(std::string_view(args.games).substr(1));
    // An empty optional does not equal 0, so text that failed to parse goes on to the checks
    // below.
    if (negative || games == 0u) return fail("--games " + args.games + " must be at least 1");
    const bool digits =
        !args.games.empty() && args.games.find_first_not_of("0123456789") == std::string::npos;
    // Digits that did not parse are a number too big for 64 bits and fall through to the next
    // check. That one also refuses values that fit unsigned but not signed 64 bits, since the
    // counts below are signed.
    if (!games && !digits) return fail("--games '" + args.games + "' is not a whole number");
    if (!games || *games > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return fail("--games " + args.games + " is more games than can be counted");
    if (args.jobsGiven && args.jobs < 1)
        return fail("--jobs " + engine::FormatInt(args.jobs) + " must be at least 1");

    SimPlan plan;
    std::stringstream names(args.bots);
    // An empty name between commas, as in "random,,greedy", is refused as unknown, while an empty
    // --bot yields no names and is caught after the loop. A repeated name is kept and played
    // again.
    for (std::string name; std::getline(names, name, ',');) {
        std::optional<BotKind> bot = BotNamed(name);
        if (!bot) return fail("--bot '" + name + "' is not random, greedy or lookahead");
        plan.bots.push_back(*bot);
    }
    if (plan.bots.empty()) return fail("--bot names no bot");
    auto levels = LoadLevels(args, globals);
    if (!levels) return fail(levels.error());
    plan.levels = std::move(*levels);
    plan.games = static_cast<std::int64_t>(*games);
    plan.seed = globals.seed.value_or(1);
    // Moves are kept only when game lines will be written.
    plan.keepMoves = !args.json.empty();
    // hardware_concurrency may return 0 when the count is not known, hence the floor of one
    // thread.
    plan.jobs =
        args.jobsGiven ? args.jobs : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));

    const auto kinds = static_cast<std::int64_t>(plan.levels.size() * plan.bots.size());
    // Dividing the limit avoids the overflow that multiplying first could cause. Neither list is
    // empty here, so kinds is at least 1. With 12 levels and 3 bots it is 36, and 100 games each
    // make a total of 3600.
    if (plan.games > std::numeric_limits<std::int64_t>::max() / kinds)
        return fail("--games " + engine::FormatInt(plan.games) + " for " + engine::FormatInt(kinds) +
                    " levels and bots makes more games than can be counted");
    const std::int64_t total = kinds * plan.games;
    // Looked at before any game is played, so an output that cannot be written costs nothing.
    OutputFile json, plot;
    if (!args.json.empty())
        if (std::string why = json.Choose(args.json); !why.empty())
            return fail("cannot write --json " + args.json + ": " + why);
    if (!args.plot.empty())
        if (std::string why = plot.Choose(args.plot); !why.empty())
            return fail("cannot write --plot " + args.plot + ": " + why);
    // Two outputs to one file would mix or replace each other, so this is refused before either is
    // opened.
    if (!args.json.empty() && !args.plot.empty() && json.SameAs(plot))
        return fail("--json " + args.json + " and --plot " + args.plot + " name the same file");
    // With an output on standard output, the table goes to standard error, so the output stays whole.
    const bool outputOnStdout = json.WritesToStandardOutput() || plot.WritesToStandardOutput();
    std::ostream& table = outputOnStdout ? err : out;

    // Installed before the outputs are opened, because opening a pipe can wait for its reader and
    // a signal has to end that wait. The old handlers come back on whichever return is taken.
    StopSignals signals;
    auto open = [&](OutputFile& file, const std::string& path, const char* option) {
        std::string why = file.Open(out);
        if (why.empty()) return std::string();
        // A signal during the open also shows up as a failure, so the flag is asked first to name
        // the real cause.
        if (gInterrupted.load()) return std::string("interrupted before any game was played");
        return "cannot write " + std::string(option) + " " + path + ": " + why;
    };
    if (!args.json.empty())
        if (std::string problem = open(json, args.json, "--json"); !problem.empty()) {
            // Called for its message only; the exit code depends on whether a signal caused the
            // failure.
            fail(problem);
            return gInterrupted.load() ? StopSignals::ExitCode() : 2;
        }
    if (!args.plot.empty())
        if (std::string problem = open(plot, args.plot, "--plot"); !problem.empty()) {
            fail(problem);
            return gInterrupted.load() ? StopSignals::ExitCode() : 2;
        }

    // The bar is drawn only when standard error is a terminal, so redirected logs hold no redraws.
    const bool bar = ::isatty(STDERR_FILENO) == 1;
    const auto start = std::chrono::steady_clock::now();
    // Set a second back so the first call is not held up by the 100 ms limit.
    auto lastDrawn = start - std::chrono::seconds(1);
    auto progress = [&](std::int64_t done) {
        if (!bar) return;
        auto now = std::chrono::steady_clock::now();
        // At most ten redraws a second, except that the last game is always shown.
        if (now - lastDrawn < std::chrono::milliseconds(100) && done < total) return;
        lastDrawn = now;
        double seconds = std::chrono::duration<double>(now - start).count();
        double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
        constexpr int kBar = 30;
        // Rounds down: 50 of 200 games give 7.5, so 7 of the 30 marks. done must not exceed total,
        // or the unsigned subtraction for the dots would wrap to a huge length.
        const auto filled =
            static_cast<std::size_t>(static_cast<double>(done) / static_cast<double>(total) * kBar);
        err << "\r[" << std::string(filled, '#') << std::string(kBar - filled, '.') << "] " << done << "/"
            << total << " games  " << engine::FormatInt(static_cast<long long>(rate)) << " games/s  "
            << (rate > 0 ? Clock(static_cast<double>(total - done) / rate) : std::string("-:--")) << " left "
            << std::flush;
    };

    // The games' lines wait in an unnamed temporary file, written as the games end in order, until
    // the summary lines that come before them are known: no game is held in memory.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> spool(nullptr, std::fclose);
    // Holds the first spool failure as an errno value. Once it is set, later games are no longer
    // written and the copy below is skipped.
    int spoolError = 0;
    if (!args.json.empty()) {
        spool.reset(std::tmpfile());
        if (!spool) return fail("cannot make a temporary file for the --json game lines: " + Reason(errno));
        // The callback refers to locals of this function, so the plan must not be used after it
        // returns.
        plan.onGame = [&](const SimGame& game) {
            std::ostringstream line;
            WriteSimGameLine(line, plan, game);
            const std::string text = line.str();
            if (spoolError == 0 && std::fwrite(text.data(), 1, text.size(), spool.get()) != text.size())
                spoolError = errno != 0 ? errno : EIO;
        };
    }
    SimResults results = PlaySimPlan(plan, gInterrupted, progress);
    if (bar) err << "\r" << std::string(80, ' ') << "\r" << std::flush;
    // More threads than games would have nothing to do: 16 jobs for 5 games want only 5, which is
    // no shortage worth a warning.
    const int wanted = static_cast<int>(std::min<std::int64_t>(plan.jobs, total));
    if (results.threads < wanted)
        err << "quartet sim: the system made only " << results.threads << " of " << wanted
            << " threads; the games were played on those\n";
    // Read once after the games, so a signal that arrives while the results are written changes
    // neither the table's heading nor the final exit code.
    const bool interrupted = gInterrupted.load();

    std::vector<SimSummary> summaries = Summarise(plan, results.tallies);
    if (interrupted) table << "interrupted: " << results.finished << " of " << total << " games finished\n";
    PrintSummaryTable(table, plan, summaries);

    if (!args.json.empty()) {
        // The summary comes first in the output although it is known last, which is why the game
        // lines had to wait in the spool.
        WriteSimSummaryLines(json.stream(), plan, summaries);
        // A stdio stream has to be flushed or repositioned between writing and reading. The flush
        // also brings out write errors that buffering had held back.
        if (spoolError == 0 && (std::fflush(spool.get()) != 0 || std::fseek(spool.get(), 0, SEEK_SET) != 0))
            spoolError = errno;
        std::array<char, 1 << 16> chunk{};
        // A failed output stream ends the copy early, and its error is asked for at the commit.
        while (spoolError == 0 && json.stream()) {
            const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), spool.get());
            json.stream().write(chunk.data(), static_cast<std::streamsize>(n));
            // A short read means either the end of the file or an error, and ferror tells them
            // apart.
            if (n < chunk.size()) {
                if (std::ferror(spool.get())) spoolError = errno != 0 ? errno : EIO;
                break;
            }
        }
        // Returns before the commit, so incomplete game lines are not committed as a result.
        if (spoolError != 0)
            return fail("cannot write --json " + args.json +
                        ": the game lines' temporary file failed: " + Reason(spoolError));
        if (std::string why = json.Commit(); !why.empty())
            return fail("cannot write --json " + args.json + ": " + why);
    }
    // Runs after the JSON commit, so a plot that fails here leaves the JSON already committed.
    if (!args.plot.empty()) {
        plot.stream() << SimPlotSvg(plan, summaries);
        if (std::string why = plot.Commit(); !why.empty())
            return fail("cannot write --plot " + args.plot + ": " + why);
    }
    // An interrupted run reports its signal even though the outputs were written: SIGINT, number
    // 2, gives 130.
    return interrupted ? StopSignals::ExitCode() : 0;
}

}  // namespace

void AddSimCommand(CommandLine& cli) {
    // Parsing fills this record after the function has returned, and the callback's shared pointer
    // keeps it alive until then.
    auto args = std::make_shared<SimArgs>();
    GlobalOptions& globals = cli.Globals();
    CLI::App& sim = cli.AddCommand(
        "sim", "Play many games with bots on the rules alone and sum up how a level plays", kUsage,
        [args, &globals](std::ostream& out, std::ostream& err) { return RunSim(*args, globals, out, err); });
    sim.add_option("--levels", globals.levelsDir, "Folder of level files (default: the shipped levels)")
        ->type_name("DIR");
    // The option is kept so that --all can exclude it; giving both is a parse error.
    auto* level = sim.add_option("--level", args->level, "Level number to play (default 1)")->type_name("K");
    sim.add_flag("--all", args->all, "Play every level of the folder")->excludes(level);
    sim.add_option("--games", args->games, "Games per level and bot (default 100)")->type_name("N");
    sim.add_option("--bot", args->bots,
                   "random, greedy or lookahead; several joined by commas (default random)")
        ->type_name("BOT");
    AddSeedOption(sim, globals.seed, "Game i plays with seed S + i (default 1)");
    // A function rather than a plain variable, since it must also record that the option was
    // given.
    sim.add_option_function<int>(
           "--jobs",
           [args](int j) {
               args->jobs = j;
               args->jobsGiven = true;
           },
           "Threads (default: one per core)")
        ->type_name("J");
    sim.add_option("--json", args->json,
                   "Write the figures and one line per game as JSON lines (- for standard output)")
        ->type_name("FILE");
    sim.add_option("--plot", args->plot, "Write a picture of the figures as SVG (- for standard output)")
        ->type_name("FILE.svg");
}

}  // namespace quartet
