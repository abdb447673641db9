// The studio's HTTP server: takes replay codes, replays them with the rules and keeps the score it
// computed itself; answers leaderboards and ranks; takes batches of analytics events; and may serve
// the browser build from the same origin. Bounded everywhere a client could make it work: threads,
// body size, time per request, requests per client address, swipes and CPU time per code.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/Result.h"
#include "server/ClientLimiter.h"
#include "server/ScoreStore.h"

namespace httplib {
class Server;
}

namespace quartet::server {

// What replaying a code gave.
struct VerifiedGame {
    BoardKey board;
    std::int64_t score = 0;
    int swipes = 0;
    int longestChain = 0;
    std::string finalBoard;
    bool ended = false;
};

// Replays a code; a damaged, tampered or over-long one is refused with one line.
using Verifier = std::function<engine::Result<VerifiedGame>(const std::string& code)>;

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8371;  // 0: any free port (see ScoreServer::port)
    int threads = 8;
    int requestsPerMinute = 600;  // per client address; 0 for no limit
    std::size_t mostBodyBytes = 64 * 1024;
    std::chrono::seconds timeout{5};  // reading and writing a request, and an idle keep-alive
    std::string webRoot;              // serve the browser build from here too; empty: no pages
    int mostTop = 100;                // the most entries a leaderboard answers with
};

class ScoreServer {
public:
    // `log` gets one line per request and per problem, each a JSON object, one call at a time
    // whichever thread answers, so it need not lock.
    ScoreServer(ScoreStore& store, Verifier verify, ServerOptions options,
                std::function<void(const std::string&)> log);
    ~ScoreServer();

    // Binds the address; false with the reason on failure.
    engine::Result<int> Bind();
    // The port bound (after Bind).
    int port() const { return port_; }
    // Serves until Stop; returns false when the listening failed.
    bool Run();
    void Stop();

private:
    void Route();

    ScoreStore& store_;
    Verifier verify_;
    ServerOptions options_;
    std::mutex logging_;
    std::function<void(const std::string&)> log_;
    ClientLimiter limiter_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;
    int listening_ = -1;
    std::atomic<bool> running_{false};
    std::atomic<bool> stopped_{false};
};

}  // namespace quartet::server
