// `quartet report [--db FILE|postgresql://...] [--plot FILE.svg]`: per level the games started,
// failed and completed with the median score and length, day-1 and day-7 return, daily board
// players; with --plot the level funnel as a picture.
#include "app/ReportCommand.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

#include "app/CommandLine.h"
#include "server/PlayReport.h"
#include "server/ScoreStore.h"

namespace quartet {

namespace {

// Reads the events of a score store, prints a play report made from them and, on request, draws
// the level funnel to a file. AddReportCommand binds the options and registers the handler;
// RunReport does the work once the command line is parsed. A failure at any step ends the run with
// one line on the error stream and exit code 1.
constexpr const char* kUsage =
    "usage: quartet report [--db FILE|postgresql://...] [--data-dir DIR] [--plot FILE.svg]";

struct ReportArgs {
    std::string db;
    std::string plot;
};

int RunReport(const ReportArgs& args, const GlobalOptions& globals, std::ostream& out, std::ostream& err) {
    auto fail = [&err](const std::string& line) {
        err << "quartet report: " << line << "\n";
        return 1;
    };
    std::string where = args.db;
    if (where.empty()) {
        const std::string data = globals.ResolvedDataDir();
        // An empty folder name means there is no default place to look.
        if (data.empty()) return fail("no data folder holds a score store; give --db or --data-dir");
        where = (std::filesystem::path(data) / "scores.sqlite3").string();
        std::error_code ec;
        // Only the default file is tested for existence; a --db value may be a URL, so it goes to
        // OpenScoreStore as given. With the error code passed in, a failed lookup does not throw
        // and counts as no store.
        if (!std::filesystem::exists(where, ec)) return fail("there is no score store " + where);
    }
    auto store = server::OpenScoreStore(where);
    if (!store) return fail("cannot open the score store " + store.error());
    auto events = (*store)->AllEvents();
    if (!events.value) return fail(events.value.error());
    const server::PlayReport report = server::MakePlayReport(*events.value);
    // Printed before the plot is tried, so a plot that fails still leaves the whole report on the
    // output.
    out << server::FormatPlayReport(report);
    if (!args.plot.empty()) {
        // With --plot funnel.svg the drawing goes to funnel.svg.part in the same folder, and the
        // rename then replaces the old picture in one step. The inner block closes the stream
        // before that rename.
        const std::string temp = args.plot + ".part";
        {
            std::ofstream file(temp, std::ios::binary | std::ios::trunc);
            file << server::PlotLevelFunnel(report);
            if (!file) return fail("cannot write --plot " + args.plot);
        }
        std::error_code ec;
        std::filesystem::rename(temp, args.plot, ec);
        if (ec) {
            std::filesystem::remove(temp, ec);
            return fail("cannot write --plot " + args.plot + ": " + ec.message());
        }
    }
    return 0;
}

}  // namespace

void AddReportCommand(CommandLine& cli) {
    // The options write into this object and the handler reads it after this function has
    // returned, so the handler shares ownership.
    auto args = std::make_shared<ReportArgs>();
    GlobalOptions& globals = cli.Globals();
    CLI::App& report = cli.AddCommand(
        "report",
        "Print the studio's report of the score server's analytics: level funnels, return, daily play",
        kUsage, [args, &globals](std::ostream& out, std::ostream& err) {
            return RunReport(*args, globals, out, err);
        });
    report.add_option("--db", args->db, "The score store: an SQLite file, or postgresql://...")
        ->type_name("FILE|URL");
    report
        .add_option("--data-dir", globals.dataDir,
                    "Folder of the score store (default: the player's data folder)")
        ->type_name("DIR");
    report.add_option("--plot", args->plot, "Also draw the level funnel into this SVG file")
        ->type_name("FILE.svg");
}

}  // namespace quartet
