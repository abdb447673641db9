// Many clients at once against a running score server, on loopback: each client submits codes of
// real games (a new connection per request, as phones behind their networks do) until the time is
// up or the codes run out, then the submissions a second and the answer times are printed as JSON.
// Every code answered with 200 is written to --answered as it comes, so a script can check after
// killing the server that none of them was lost.
//   quartet_server_load --port N [--clients 200] [--seconds 10] [--codes 20000] [--answered FILE]
#include <httplib.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "ServerCodes.h"
#include "platform/Format.h"

namespace {

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double>& values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1,
                           static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    engine::UseClassicLocale();
    CLI::App app("The score server under many clients at once");
    int port = 0, clients = 200, seconds = 10;
    std::size_t count = 20000, swipes = 300;
    std::uint64_t first = 0;
    std::string answeredPath;
    app.add_option("--port", port, "The server's port on 127.0.0.1")->required();
    app.add_option("--clients", clients, "Clients at once")->check(CLI::Range(1, 2000));
    app.add_option("--seconds", seconds, "How long to run")->check(CLI::Range(1, 3600));
    app.add_option("--codes", count, "Codes made beforehand (each submitted once)");
    app.add_option("--swipes", swipes, "The most swipes of a game");
    app.add_option("--first-seed", first, "The seed of the first game");
    app.add_option("--answered", answeredPath, "Write each code answered with 200 here, a line each");
    CLI11_PARSE(app, argc, argv);

    const auto codes = quartet::bench::PlayedCodes(count, swipes, first);
    std::ofstream answered;
    if (!answeredPath.empty()) answered.open(answeredPath, std::ios::trunc);
    std::mutex lock;
    std::vector<double> times;
    std::map<int, int> statuses;
    std::atomic<std::size_t> next{0};
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            client.set_connection_timeout(5);
            client.set_read_timeout(30);
            std::vector<double> mine;
            std::map<int, int> seen;
            while (Clock::now() < end) {
                const std::size_t i = next++;
                if (i >= codes.size()) break;
                const std::string body = nlohmann::json{{"code", codes[i]}, {"name", "Load"}}.dump();
                const auto sent = Clock::now();
                auto answer = client.Post("/v1/scores", body, "application/json");
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
                const int status = answer ? answer->status : 0;
                ++seen[status];
                if (status == 200) {
                    mine.push_back(ms);
                    std::lock_guard guard(lock);
                    if (answered.is_open()) answered << codes[i] << std::endl;
                }
            }
            std::lock_guard guard(lock);
            times.insert(times.end(), mine.begin(), mine.end());
            for (auto [status, n] : seen) statuses[status] += n;
        });
    for (auto& thread : threads) thread.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    nlohmann::json report = {{"clients", clients},
                             {"seconds", elapsed},
                             {"answered", times.size()},
                             {"perSecond", static_cast<double>(times.size()) / elapsed},
                             {"p50ms", Percentile(times, 0.50)},
                             {"p99ms", Percentile(times, 0.99)}};
    for (auto [status, n] : statuses)
        report["statuses"][status == 0 ? "no answer" : engine::FormatInt(status)] = n;
    std::cout << report.dump() << std::endl;
    return 0;
}
