// The simulator command: reads and checks the levels, plays the games on every core, prints the
// summary and writes the plot and JSON through temporary files, so no output is ever half-written.
#include "app/SimCommand.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/CommandLine.h"
#include "app/LevelRulesFile.h"
#include "app/SimGames.h"
#include "app/SimPlot.h"
#include "app/SimSummary.h"
#include "platform/Format.h"
#include "platform/Resources.h"

namespace quartet {

namespace {

constexpr const char* kUsage =
    "usage: quartet sim [--levels DIR] [--level K|--all] [--games N] [--bot random|greedy|lookahead[,...]] "
    "[--seed S] [--jobs J] [--json FILE] [--plot FILE.svg]";

std::atomic<bool> gInterrupted{false};
extern "C" void OnInterrupt(int) { gInterrupted.store(true); }

struct SimArgs {
    int level = 1;
    bool all = false;
    int games = 100;
    std::string bots = "random";
    int jobs = 0;  // 0: not given
    bool jobsGiven = false;
    std::string json;
    std::string plot;
};

// An output written next to its final place and moved there whole.
class PendingFile {
public:
    // Empty message when the file can be written.
    std::string Open(const std::string& path, const char* option) {
        path_ = path;
        temp_ = path + ".part-" + engine::FormatInt(static_cast<long long>(::getpid()));
        out_.open(temp_, std::ios::binary | std::ios::trunc);
        if (!out_) return std::string("cannot write ") + option + " " + path;
        return "";
    }
    std::ostream& stream() { return out_; }
    // Empty message when the file is in place.
    std::string Commit(const char* option) {
        out_.close();
        std::error_code ec;
        if (!out_) {
            std::filesystem::remove(temp_, ec);
            return std::string("cannot write ") + option + " " + path_;
        }
        std::filesystem::rename(temp_, path_, ec);
        if (ec) {
            std::filesystem::remove(temp_, ec);
            return std::string("cannot write ") + option + " " + path_ + ": " + ec.message();
        }
        return "";
    }
    ~PendingFile() {
        if (out_.is_open()) {
            out_.close();
            std::error_code ec;
            std::filesystem::remove(temp_, ec);
        }
    }

private:
    std::string path_, temp_;
    std::ofstream out_;
};

// The levels to play, or a one-line reason.
engine::Result<std::vector<SimLevel>> LoadLevels(const SimArgs& args, const GlobalOptions& globals) {
    using R = engine::Result<std::vector<SimLevel>>;
    engine::Resources resources(engine::DefaultAssetRoot(), globals.levelsDir);
    const std::string folder = resources.FolderPath("Levels");
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        return R::Fail("levels folder " + folder + " does not exist");
    const int n = static_cast<int>(resources.ListText("Levels").size());
    if (n == 0) return R::Fail("no level files in " + folder);
    if (!args.all && (args.level < 1 || args.level > n))
        return R::Fail("--level " + engine::FormatInt(args.level) + " is out of range: " + folder +
                       " holds levels 1 to " + engine::FormatInt(n));
    std::vector<SimLevel> levels;
    for (int k = args.all ? 1 : args.level; k <= (args.all ? n : args.level); ++k) {
        engine::Result<LevelRulesFile> level = LoadLevelRules(resources, k);
        if (!level) return R::Fail(level.error());
        levels.push_back({k, level->path, std::move(level->rules)});
    }
    return levels;
}

std::string Clock(double seconds) {
    long long s = static_cast<long long>(seconds + 0.5);
    std::string sec = engine::FormatInt(s % 60);
    return engine::FormatInt(s / 60) + ":" + (sec.size() < 2 ? "0" : "") + sec;
}

int RunSim(const SimArgs& args, const GlobalOptions& globals, std::ostream& out, std::ostream& err) {
    auto fail = [&err](const std::string& line) {
        err << "quartet sim: " << line << "\n";
        return 2;
    };
    if (args.games < 1) return fail("--games " + engine::FormatInt(args.games) + " must be at least 1");
    if (args.jobsGiven && args.jobs < 1)
        return fail("--jobs " + engine::FormatInt(args.jobs) + " must be at least 1");

    SimPlan plan;
    std::stringstream names(args.bots);
    for (std::string name; std::getline(names, name, ',');) {
        std::optional<BotKind> bot = BotNamed(name);
        if (!bot) return fail("--bot '" + name + "' is not random, greedy or lookahead");
        plan.bots.push_back(*bot);
    }
    if (plan.bots.empty()) return fail("--bot names no bot");
    auto levels = LoadLevels(args, globals);
    if (!levels) return fail(levels.error());
    plan.levels = std::move(*levels);
    plan.games = args.games;
    plan.seed = globals.seed.value_or(1);
    plan.keepMoves = !args.json.empty();
    plan.jobs =
        args.jobsGiven ? args.jobs : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));

    // Opened before any game is played, so a path that cannot be written costs nothing.
    PendingFile json, plot;
    if (!args.json.empty())
        if (std::string problem = json.Open(args.json, "--json"); !problem.empty()) return fail(problem);
    if (!args.plot.empty())
        if (std::string problem = plot.Open(args.plot, "--plot"); !problem.empty()) return fail(problem);

    const int total = static_cast<int>(plan.levels.size() * plan.bots.size()) * plan.games;
    const bool bar = ::isatty(STDERR_FILENO) == 1;
    const auto start = std::chrono::steady_clock::now();
    auto lastDrawn = start - std::chrono::seconds(1);
    auto progress = [&](int done) {
        if (!bar) return;
        auto now = std::chrono::steady_clock::now();
        if (now - lastDrawn < std::chrono::milliseconds(100) && done < total) return;
        lastDrawn = now;
        double seconds = std::chrono::duration<double>(now - start).count();
        double rate = seconds > 0 ? done / seconds : 0;
        constexpr int kBar = 30;
        int filled = total ? done * kBar / total : kBar;
        err << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
            << std::string(static_cast<std::size_t>(kBar - filled), '.') << "] " << done << "/" << total
            << " games  " << engine::FormatInt(static_cast<long long>(rate)) << " games/s  "
            << (rate > 0 ? Clock((total - done) / rate) : std::string("-:--")) << " left " << std::flush;
    };

    gInterrupted.store(false);
    auto previous = std::signal(SIGINT, OnInterrupt);
    std::vector<SimGame> games = PlaySimPlan(plan, gInterrupted, progress);
    std::signal(SIGINT, previous);
    if (bar) err << "\r" << std::string(80, ' ') << "\r" << std::flush;
    const bool interrupted = gInterrupted.load();

    std::vector<SimSummary> summaries = Summarise(plan, games);
    int finished = 0;
    for (const SimGame& g : games) finished += g.done;
    if (interrupted) out << "interrupted: " << finished << " of " << total << " games finished\n";
    PrintSummaryTable(out, plan, summaries);

    if (!args.json.empty()) {
        WriteSimJson(json.stream(), plan, summaries, games);
        if (std::string problem = json.Commit("--json"); !problem.empty()) return fail(problem);
    }
    if (!args.plot.empty()) {
        plot.stream() << SimPlotSvg(plan, summaries);
        if (std::string problem = plot.Commit("--plot"); !problem.empty()) return fail(problem);
    }
    return interrupted ? 130 : 0;
}

}  // namespace

void AddSimCommand(CommandLine& cli) {
    auto args = std::make_shared<SimArgs>();
    GlobalOptions& globals = cli.Globals();
    CLI::App& sim = cli.AddCommand(
        "sim", "Play many games with bots on the rules alone and sum up how a level plays", kUsage,
        [args, &globals](std::ostream& out, std::ostream& err) { return RunSim(*args, globals, out, err); });
    sim.add_option("--levels", globals.levelsDir, "Folder of level files (default: the shipped levels)")
        ->type_name("DIR");
    auto* level = sim.add_option("--level", args->level, "Level number to play (default 1)")->type_name("K");
    sim.add_flag("--all", args->all, "Play every level of the folder")->excludes(level);
    sim.add_option("--games", args->games, "Games per level and bot (default 100)")->type_name("N");
    sim.add_option("--bot", args->bots,
                   "random, greedy or lookahead; several joined by commas (default random)")
        ->type_name("BOT");
    AddSeedOption(sim, globals.seed, "Game i plays with seed S + i (default 1)");
    sim.add_option_function<int>(
           "--jobs",
           [args](int j) {
               args->jobs = j;
               args->jobsGiven = true;
           },
           "Threads (default: one per core)")
        ->type_name("J");
    sim.add_option("--json", args->json, "Write the figures and one line per game as JSON lines")
        ->type_name("FILE");
    sim.add_option("--plot", args->plot, "Write a picture of the figures as SVG")->type_name("FILE.svg");
}

}  // namespace quartet
