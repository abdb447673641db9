// `quartet serve [--host ADDRESS] [--port N] [--db PATH|postgresql://...] [--web DIR] ...`: reads every
// level file once, opens the score store (created or migrated), listens, and logs a JSON line per
// request on stdout until SIGINT, SIGTERM or SIGHUP, which stop it after the requests in flight.
#include "app/ServeCommand.h"

#include <pthread.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <thread>

#include "app/CommandLine.h"
#include "app/LevelRulesFile.h"
#include "game/LevelFiles.h"
#include "platform/Format.h"
#include "platform/Resources.h"
#include "server/CodeVerifier.h"
#include "server/PostgresScoreStore.h"
#include "server/ScoreServer.h"
#include "server/ScoreStore.h"

namespace quartet {

namespace {

// Runs the score server from command-line options to shutdown. The options fill a shared argument
// record, and the run then loads the level rules, opens the store, blocks the stop signals, binds
// the port and serves on a second thread while the first waits for a signal. Each stage needs the
// one before it, and a failure before serving ends the run with one line on the error stream and
// exit code 1. The signal mask must be set before the server exists, because threads inherit it
// from the thread that creates them.
constexpr const char* kUsage =
    "usage: quartet serve [--host ADDRESS] [--port N] [--db FILE|postgresql://...] [--web DIR] [--threads N] "
    "[--rate N] [--levels DIR] [--data-dir DIR]";

struct ServeArgs {
    server::ServerOptions options;
    std::string db;
    // The default is taken from VerifyLimits, so this record holds no second copy of the number.
    std::size_t mostSwipes = server::VerifyLimits{}.mostSwipes;
};

// Blocks the stop signals in every thread made from here on; one thread waits for them.
class StopSignals {
public:
    StopSignals() {
        sigemptyset(&set_);
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set_, signal);
        // The mask applies to the calling thread and those it creates later. sigwait needs the
        // signals blocked, or they would take their usual action instead of being collected. The
        // old mask is kept for the destructor.
        pthread_sigmask(SIG_BLOCK, &set_, &previous_);
    }
    ~StopSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    // Waits for one of them, or for Wake.
    int Wait() {
        int signal = 0;
        sigwait(&set_, &signal);
        return signal;
    }
    // Ends a Wait without a real signal (when the server stops by itself).
    void Wake() { ::kill(::getpid(), SIGHUP); }

private:
    sigset_t set_{};
    sigset_t previous_{};
};

int RunServe(const ServeArgs& args, const GlobalOptions& globals, std::ostream& out, std::ostream& err) {
    auto fail = [&err](const std::string& line) {
        err << "quartet serve: " << line << "\n";
        return 1;
    };
    engine::Resources resources(engine::DefaultAssetRoot(), globals.levelsDir);
    const LevelFiles files = LevelFiles::Find(resources);
    if (!files.problem.empty()) return fail(files.problem);
    std::map<int, rules::LevelRules> levels;
    // One unreadable level file stops the start, so the server does not come up with part of the
    // levels.
    for (int k : files.numbers) {
        auto level = LoadLevelRules(resources, k);
        if (!level) return fail(level.error());
        levels.emplace(k, std::move(level->rules));
    }
    if (levels.empty()) return fail("there are no level files in " + files.folder);

    std::string where = args.db;
    if (where.empty()) {
        const std::string data = globals.ResolvedDataDir();
        if (data.empty()) return fail("no data folder for the score store; give --db or --data-dir");
        // With an error code the call does not throw. The code is not looked at, so what follows
        // from a missing folder is left to opening the store.
        std::error_code ec;
        std::filesystem::create_directories(data, ec);
        where = (std::filesystem::path(data) / "scores.sqlite3").string();
    }
    auto store = server::OpenScoreStore(where);
    if (!store) return fail("cannot open the score store " + store.error());

    server::VerifyLimits limits;
    limits.mostSwipes = args.mostSwipes;
    StopSignals signals;
    // The store and the signal mask are declared before the server, so they are destroyed after
    // it. The level rules are moved into the verifier, which leaves the local map unusable from
    // here on.
    server::ScoreServer http(**store, server::CodeVerifier(std::move(levels), limits), args.options,
                             [&out](const std::string& line) { out << line << std::endl; });
    auto bound = http.Bind();
    if (!bound) return fail(bound.error());
    // The port printed is the one Bind returned, not the option, so a caller that passed --port 0
    // can read the real port from this line. The flush lets a waiting process see it at once.
    out << nlohmann::json{{"listening", "http://" + args.options.host + ":" + engine::FormatInt(*bound)},
                          {"store", (*store)->Describe()},
                          {"levels", files.numbers.size()}}
               .dump()
        << std::endl;
    bool listened = true;
    // Run holds its thread until the server stops, so it gets a thread of its own. If it returns
    // by itself, Wake is what ends the wait below, which would otherwise go on without a server.
    std::thread serving([&] {
        listened = http.Run();
        signals.Wake();
    });
    signals.Wait();
    http.Stop();
    // The join comes before listened is read: the serving thread writes that plain bool, and only
    // the join makes reading it here free of a race.
    serving.join();
    return listened ? 0 : fail("the server stopped listening");
}

}  // namespace

void AddServeCommand(CommandLine& cli) {
    // The options write into this record during parsing, after this function has returned. The
    // callback's copy of the pointer keeps it alive until the command has run.
    auto args = std::make_shared<ServeArgs>();
    GlobalOptions& globals = cli.Globals();
    CLI::App& serve = cli.AddCommand(
        "serve", "Run the score server: verified scores, daily leaderboards and analytics over HTTP", kUsage,
        [args, &globals](std::ostream& out, std::ostream& err) {
            return RunServe(*args, globals, out, err);
        });
    serve.add_option("--host", args->options.host, "Address to listen on (default 127.0.0.1)")
        ->type_name("ADDRESS");
    // The range checks run while the command line is parsed, so RunServe does not repeat them.
    serve.add_option("--port", args->options.port, "Port to listen on (default 8371; 0 for any free one)")
        ->check(CLI::Range(0, 65535))
        ->type_name("N");
    serve
        .add_option(
            "--db", args->db,
            "The score store: an SQLite file, or postgresql://... (default: scores.sqlite3 in the data "
            "folder)")
        ->type_name("FILE|URL");
    serve.add_option("--web", args->options.webRoot, "Also serve the browser build from this folder")
        ->check(CLI::ExistingDirectory)
        ->type_name("DIR");
    serve.add_option("--threads", args->options.threads, "Requests answered at once (default 8)")
        ->check(CLI::Range(1, 256))
        ->type_name("N");
    serve
        .add_option("--rate", args->options.requestsPerMinute,
                    "Requests a minute allowed per client address (default 600; 0 for no limit)")
        ->check(CLI::Range(0, 1000000))
        ->type_name("N");
    serve
        .add_option("--most-swipes", args->mostSwipes,
                    "The most swipes a submitted code may hold (default 30000)")
        ->check(CLI::Range(1, 1000000))
        ->type_name("N");
    // This and --levels write into the global options rather than the record, and RunServe reads
    // them from there.
    serve
        .add_option("--data-dir", globals.dataDir,
                    "Folder of the score store (default: the player's data folder)")
        ->type_name("DIR");
    serve.add_option("--levels", globals.levelsDir, "Folder of level files (default: the shipped levels)")
        ->type_name("DIR");
}

}  // namespace quartet
