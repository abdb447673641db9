// The server's routes over cpp-httplib: every answer JSON, every refusal a status and one line.
#include "server/ScoreServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/Format.h"
#include "platform/Services.h"
#include "server/AnalyticsEvent.h"
#include "server/ScoreSubmission.h"
#include "server/StaticFiles.h"
#include "server/Today.h"

namespace quartet::server {

namespace {

using nlohmann::json;

// Answers HTTP requests with JSON drawn from the score store, and serves page files if a web root
// is set. Route installs the limits, hooks and handlers once, at construction. A request first
// passes the per-address limiter; an API handler then checks its input, asks the store and ends
// through Answer or Refuse. Bind must come before Run, which blocks while the server listens, so
// Stop is called from another thread. Handlers run on several threads at once and share the store,
// the limiter and the log.
void Answer(httplib::Response& response, int status, const json& body) {
    response.status = status;
    // Bytes that are not UTF-8 are replaced, where dump's default would throw while the answer is
    // being made.
    response.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
    response.set_header("Cache-Control", "no-store");
}

void Refuse(httplib::Response& response, int status, const std::string& reason) {
    Answer(response, status, json{{"error", reason}});
}

json Ranked(const std::vector<RankedResult>& rows) {
    json list = json::array();
    for (const auto& row : rows)
        list.push_back(
            {{"rank", row.rank}, {"name", row.name}, {"score", row.score}, {"swipes", row.swipes}});
    return list;
}

// The board a result belongs to, as the answers name it.
json Where(const BoardKey& board) {
    if (board.kind == BoardKey::Kind::Daily) return {{"day", rules::DateOf(board.number)}};
    return {{"level", board.number}};
}

// Answers a store's failure: 503 when it cannot be reached, so the game tries again later.
template <class T>
bool StoreFailed(const StoreResult<T>& result, httplib::Response& response,
                 const std::function<void(const std::string&)>& log) {
    // A result of true means the answer is already written and the handler must return. The
    // store's own text goes to the log; the client gets a general line.
    if (result.value.ok()) return false;
    log(json{{"time", engine::UtcNow()}, {"problem", result.value.error()}}.dump());
    if (result.unavailable)
        Refuse(response, 503, "the score store is unavailable; try again later");
    else
        Refuse(response, 500, "the score store failed");
    return true;
}

// An empty result means the value was bad and the caller has to refuse it; a missing parameter is
// not an error.
std::optional<int> TopCount(const httplib::Request& request, int most) {
    if (!request.has_param("top")) return 10;
    const auto top = engine::ParseInt(request.get_param_value("top"));
    if (!top || *top < 1 || *top > most) return std::nullopt;
    return top;
}

}  // namespace

// The limiter reads the member `options_`, as the parameter has been moved from by then, so
// `options_` must be declared before `limiter_`.
ScoreServer::ScoreServer(ScoreStore& store, Verifier verify, ServerOptions options,
                         std::function<void(const std::string&)> log)
    : store_(store),
      verify_(std::move(verify)),
      options_(std::move(options)),
      // Requests are answered on many threads at once; their lines reach the sink one at a time.
      log_([this, sink = std::move(log)](const std::string& line) {
          std::lock_guard lock(logging_);
          sink(line);
      }),
      limiter_(options_.requestsPerMinute),
      http_(std::make_unique<httplib::Server>()) {
    // The handlers keep `this`, so the server must stay at one address for as long as they can
    // run.
    Route();
}

ScoreServer::~ScoreServer() { Stop(); }

void ScoreServer::Route() {
    auto& http = *http_;
    const int threads = options_.threads < 1 ? 1 : options_.threads;
    http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    const auto seconds = static_cast<time_t>(options_.timeout.count());
    http.set_read_timeout(seconds, 0);
    http.set_write_timeout(seconds, 0);
    http.set_keep_alive_timeout(seconds);
    // The library serves a connection on one pool thread until it closes, so the timeout and this
    // cap keep a kept-alive client from holding a thread for good.
    http.set_keep_alive_max_count(100);
    http.set_payload_max_length(options_.mostBodyBytes);
    // Each answer goes out at once: held back by Nagle's algorithm, a body written after its
    // headers waited for the client's delayed acknowledgement, some 40 ms on a kept-alive
    // connection (every page file after the first).
    http.set_tcp_nodelay(true);

    // Runs ahead of routing, so page files and health checks use up the allowance too. Handled
    // ends the request here; Unhandled passes it on to the routes.
    http.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (limiter_.Allow(request.remote_addr)) return httplib::Server::HandlerResponse::Unhandled;
        // Sixty seconds fill an empty bucket completely; one more request is possible sooner,
        // after half a second at a limit of 120.
        response.set_header("Retry-After", "60");
        Refuse(response, 429, "too many requests from this address; try again in a minute");
        return httplib::Server::HandlerResponse::Handled;
    });
    // `bytes` is the size of the request's body, not the answer's. The path comes from the client
    // and may not be UTF-8, hence the replacing dump.
    http.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        log_(json{{"time", engine::UtcNow()},
                  {"client", request.remote_addr},
                  {"method", request.method},
                  {"path", request.path},
                  {"status", response.status},
                  {"bytes", request.body.size()}}
                 .dump(-1, ' ', false, json::error_handler_t::replace));
    });
    http.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        // The library calls this for error statuses that a handler set through Refuse as well;
        // without this test their reasons would be overwritten.
        if (!response.body.empty()) return;
        if (response.status == 413)
            Refuse(response, 413, "the body is too large");
        else if (response.status == 404)
            Refuse(response, 404, "there is nothing here");
        else
            Refuse(response, response.status, "the request cannot be answered");
    });

    http.Get("/v1/health", [this](const httplib::Request&, httplib::Response& response) {
        // A real query whose rank is thrown away: a 200 thus shows that the store answers, not
        // just this process.
        const auto probe = store_.RankOf(BoardKey{}, 0);
        if (StoreFailed(probe, response, log_)) return;
        Answer(response, 200, json{{"ok", true}, {"day", rules::DateOf(TodayUtc())}});
    });

    http.Post("/v1/scores", [this](const httplib::Request& request, httplib::Response& response) {
        const auto submission = ParseScoreSubmission(request.body);
        if (!submission) return Refuse(response, 400, submission.error());
        const std::string& code = submission->code;
        const auto game = verify_(code);
        if (!game) return Refuse(response, 400, game.error());
        // Days gone by are accepted; only a day after today's UTC date is refused.
        if (game->board.kind == BoardKey::Kind::Daily && game->board.number > TodayUtc())
            return Refuse(response, 400, "the code's day has not begun");
        VerifiedResult result{game->board, submission->name, game->score, game->swipes, game->longestChain,
                              code,        game->finalBoard};
        const auto stored = store_.Add(result);
        if (StoreFailed(stored, response, log_)) return;
        json answer = Where(game->board);
        // The figures come from the row the store returned, which for a code sent before may be
        // the one already there.
        answer["score"] = stored.value->score;
        answer["rank"] = stored.value->rank;
        answer["swipes"] = stored.value->swipes;
        Answer(response, 200, answer);
    });

    // The routes below capture this closure by copy: Route has returned by the time requests
    // arrive, so a reference to it would dangle.
    const auto top = [this](BoardKey board, const httplib::Request& request, httplib::Response& response) {
        const auto count = TopCount(request, options_.mostTop);
        if (!count)
            return Refuse(response, 400,
                          "top must be a whole number from 1 to " + engine::FormatInt(options_.mostTop));
        const auto rows = store_.Top(board, *count);
        if (StoreFailed(rows, response, log_)) return;
        json answer = Where(board);
        answer["top"] = Ranked(*rows.value);
        Answer(response, 200, answer);
    };
    // The route's pattern only asks for ten digits or dashes; ParseDate decides whether they are a
    // date. `board.number` is set only on success.
    const auto day = [](const std::string& date, BoardKey& board) {
        board.kind = BoardKey::Kind::Daily;
        const auto day = rules::ParseDate(date);
        if (day) board.number = static_cast<int>(*day);
        return day.has_value();
    };
    http.Get(R"(/v1/daily/([0-9-]{10}))", [=](const httplib::Request& request, httplib::Response& response) {
        BoardKey board;
        if (!day(request.matches[1], board))
            return Refuse(response, 400, "the day must be a date YYYY-MM-DD");
        top(board, request, response);
    });
    // Tells where a score would stand, without storing it. The library matches a pattern against
    // the whole path, so the shorter daily route above does not take these requests.
    http.Get(R"(/v1/daily/([0-9-]{10})/rank)",
             [this, day](const httplib::Request& request, httplib::Response& response) {
                 BoardKey board;
                 if (!day(request.matches[1], board))
                     return Refuse(response, 400, "the day must be a date YYYY-MM-DD");
                 const auto score = engine::ParseInt(request.get_param_value("score"));
                 if (!score || *score < 0) return Refuse(response, 400, "score must be a whole number >= 0");
                 const auto rank = store_.RankOf(board, *score);
                 if (StoreFailed(rank, response, log_)) return;
                 json answer = Where(board);
                 answer["score"] = *score;
                 answer["rank"] = *rank.value;
                 Answer(response, 200, answer);
             });
    http.Get(R"(/v1/levels/([0-9]{1,7}))", [=](const httplib::Request& request, httplib::Response& response) {
        // At most seven digits keep the number within an int; 0 passes the pattern and is refused
        // here.
        const auto number = engine::ParseInt(request.matches[1].str());
        if (!number || *number < 1) return Refuse(response, 400, "the level must be a whole number >= 1");
        top(BoardKey{BoardKey::Kind::Level, *number}, request, response);
    });

    http.Post("/v1/events", [this](const httplib::Request& request, httplib::Response& response) {
        const auto events = ParseEventBatch(request.body);
        if (!events) return Refuse(response, 400, events.error());
        const auto added = store_.AddEvents(*events);
        if (StoreFailed(added, response, log_)) return;
        // `stored` can be smaller than `received`, since events already stored are not added
        // again; a batch can be sent once more after a lost answer.
        Answer(response, 200, json{{"stored", *added.value}, {"received", events->size()}});
    });

    if (!options_.webRoot.empty()) {
        // The library keeps the handler as a std::function, which must be copyable, so the copies
        // share one StaticFiles that lives as long as the route. The pattern leaves paths under
        // /v1/ alone, so an unknown one there still gets the JSON 404.
        auto files = std::make_shared<StaticFiles>(options_.webRoot);
        http.Get(R"(/(?!v1/).*)", [files](const httplib::Request& request, httplib::Response& response) {
            files->Serve(request, response);
        });
    }
}

engine::Result<int> ScoreServer::Bind() {
    // The library listens with a backlog of 5, which drops the connections of a burst of clients
    // (each then waits a second to try again); the listening socket, the one these options are
    // applied to, is given the system's backlog once bound.
    http_->set_socket_options([this](int socket) {
        int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listening_ = socket;
    });
    port_ = options_.port == 0 ? http_->bind_to_any_port(options_.host) : options_.port;
    if (options_.port != 0 && !http_->bind_to_port(options_.host, options_.port)) port_ = -1;
    if (port_ < 0)
        return engine::Result<int>::Fail("cannot listen on " + options_.host + ":" +
                                         engine::FormatInt(options_.port) + ": " + std::strerror(errno));
    // A second listen on a socket that is already listening only changes its backlog.
    if (listening_ >= 0) ::listen(listening_, SOMAXCONN);
    return port_;
}

bool ScoreServer::Run() {
    // `running_` is raised before `stopped_` is read, while Stop sets `stopped_` before it reads
    // `running_`. Swapping either pair would let a stop slip between the two unseen.
    running_ = true;
    // The assignment yields false, so this lowers `running_` and returns true: being stopped early
    // is no failure.
    if (stopped_) return !(running_ = false);
    const bool listened = http_->listen_after_bind();
    running_ = false;
    return listened;
}

// Final for this object: `stopped_` is not reset here or in Run, so a later Run returns at once.
// The wait also ends if listening fails, as Run then lowers `running_`.
void ScoreServer::Stop() {
    // A stop that comes before the listening loop has begun would be lost: either Run sees
    // `stopped_` and returns, or it has begun and is waited for.
    stopped_ = true;
    while (running_ && !http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    http_->stop();
}

}  // namespace quartet::server
