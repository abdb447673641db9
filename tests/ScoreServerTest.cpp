// The score server over real HTTP on loopback, on each store (an SQLite file in a scratch folder, a
// real PostgreSQL server started for the test): what it answers, what it refuses (and that a
// refused request stores nothing), that its limits hold, and that a store that goes away is
// answered with 503 until it is back.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "PostgresCluster.h"
#include "TempDir.h"
#include "server/ScoreServer.h"
#include "server/ScoreStore.h"
#include "server/Today.h"

namespace {

using nlohmann::json;
using quartet::server::BoardKey;
using quartet::server::VerifiedGame;

// Codes for the tests: "level:K:SCORE" and "daily:DAY:SCORE" replay to that score; anything else
// is refused as a real verifier would refuse a damaged code.
engine::Result<VerifiedGame> FakeVerify(const std::string& code) {
    // For "daily:20820:300" the colons are at 5 and 11. Without a colon, first is npos and first +
    // 1 wraps to 0, so the second search also finds nothing, and the check below catches both
    // cases.
    const auto first = code.find(':');
    const auto second = code.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos)
        return engine::Result<VerifiedGame>::Fail("the code is damaged");
    VerifiedGame game;
    const std::string kind = code.substr(0, first);
    // A kind other than "daily" becomes a level board, so the codes in these tests use just the
    // two kinds.
    game.board.kind = kind == "daily" ? BoardKey::Kind::Daily : BoardKey::Kind::Level;
    game.board.number = std::stoi(code.substr(first + 1, second - first - 1));
    // Leading zeros vanish here: "0300" and "300" are different codes with the same score, which
    // is how the ranking test gets a tie.
    game.score = std::stoll(code.substr(second + 1));
    game.swipes = 7;
    game.finalBoard = "[]";
    game.ended = true;
    return game;
}

// The test parameter: each TEST_P below runs once per store its suite is instantiated with.
enum class StoreKind { Sqlite, Postgres };

// Runs a real server on its own thread against the store picked by the parameter, with a client
// pointed at it. Tests that need other options call Stop(), then Start() with their own.
class ScoreServerTest : public ::testing::TestWithParam<StoreKind> {
protected:
    // When no PostgreSQL server can be had, the skip leaves SetUp before Start(). The test body is
    // then not run, but TearDown() still is, so Stop() must cope with a server that was never
    // created.
    void SetUp() override {
        if (GetParam() == StoreKind::Postgres) {
            cluster_ = std::make_unique<PostgresCluster>();
            if (!cluster_->why().empty()) GTEST_SKIP() << cluster_->why();
        }
        Start(quartet::server::ServerOptions{});
    }
    void TearDown() override { Stop(); }

    // Gives the same place for the whole test, so a test can open a second store on the data the
    // server wrote.
    std::string Where() const {
        return GetParam() == StoreKind::Postgres ? cluster_->Address() : dir_ / "scores.sqlite3";
    }

    void Start(quartet::server::ServerOptions options) {
        auto opened = quartet::server::OpenScoreStore(Where());
        ASSERT_TRUE(opened.ok()) << opened.error();
        store_ = std::move(*opened);
        // Port 0 lets the system choose a free port, so test runs don't collide; the chosen number
        // is read back with port() after Bind().
        options.port = 0;
        server_ = std::make_unique<quartet::server::ScoreServer>(
            *store_, FakeVerify, options, [this](const std::string& line) { Log(line); });
        // Binding comes before the thread starts, so a failure is reported on the test's own
        // thread and the port is known when the client is made.
        auto bound = server_->Bind();
        ASSERT_TRUE(bound.ok()) << bound.error();
        thread_ = std::thread([this] { server_->Run(); });
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
    }
    // The order matters: the server is told to stop, its thread is joined, and only then is the
    // server destroyed, before the store it was given. Each step tolerates having nothing to do,
    // because tests call this themselves and TearDown() calls it again.
    void Stop() {
        if (server_) server_->Stop();
        if (thread_.joinable()) thread_.join();
        server_.reset();
        store_.reset();
    }

    // The server hands its lines over one at a time, whichever thread answered: a line that
    // arrives while another is being taken is counted, not kept, so an overlap fails a test
    // instead of corrupting the list.
    void Log(const std::string& line) {
        // fetch_add returns the count before this call, so 0 means no other thread is inside. Only
        // that thread touches log_, which is why the list needs no lock.
        if (logging_.fetch_add(1) == 0) {
            log_.push_back(line);
            if (logPause_.count() > 0) std::this_thread::sleep_for(logPause_);
        } else {
            ++logOverlaps_;
        }
        logging_.fetch_sub(1);
    }
    httplib::Result Post(const std::string& path, const json& body) {
        return client_->Post(path.c_str(), body.dump(), "application/json");
    }
    httplib::Result Submit(const std::string& code, const std::string& name = "Ann") {
        return Post("/v1/scores", {{"code", code}, {"name", name}});
    }
    // Uses EXPECT because ASSERT can't leave a function that returns a value. Without an answer it
    // returns an empty json, and a body that isn't JSON gives a discarded value instead of an
    // exception.
    json Get(const std::string& path, int status = 200) {
        auto answer = client_->Get(path.c_str());
        EXPECT_TRUE(answer) << path;
        if (!answer) return {};
        EXPECT_EQ(answer->status, status) << path << ": " << answer->body;
        return json::parse(answer->body, nullptr, false);
    }

    // Declared first and so destroyed last, after the store whose SQLite file lies in it.
    TempDir dir_;
    std::unique_ptr<PostgresCluster> cluster_;
    std::unique_ptr<quartet::server::ScoreStore> store_;
    std::unique_ptr<quartet::server::ScoreServer> server_;
    std::thread thread_;
    std::unique_ptr<httplib::Client> client_;
    std::vector<std::string> log_;
    // How many threads are inside Log() right now.
    std::atomic<int> logging_{0};
    std::atomic<int> logOverlaps_{0};
    // How long Log() lingers over each line. It is a plain value read by server threads, so set it
    // only while the server is stopped.
    std::chrono::microseconds logPause_{0};
};

TEST_P(ScoreServerTest, RanksVerifiedScoresAndAnswersLeaderboards) {
    const int today = quartet::server::TodayUtc();
    const std::string day = std::to_string(today);
    // Each rank is the one at the moment of submitting, one more than the number of higher scores
    // on that board. Ann's 300 is first until Bo's 500 arrives, so her repeated code now answers
    // 2.
    for (const auto& [code, name, rank] : std::vector<std::tuple<std::string, std::string, int>>{
             {"daily:" + day + ":300", "Ann", 1},
             {"daily:" + day + ":500", "Bo", 1},
             {"daily:" + day + ":300", "Someone else", 2},  // the same code keeps its first result
             {"daily:" + day + ":0300", "Cy", 2},           // an equal score shares the rank
             {"level:3:900", "Di", 1}}) {
        auto answer = Submit(code, name);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 200) << answer->body;
        EXPECT_EQ(json::parse(answer->body)["rank"], rank) << code;
    }
    const std::string date = quartet::rules::DateOf(today);
    const json top = Get("/v1/daily/" + date + "?top=2");
    EXPECT_EQ(top["day"], date);
    ASSERT_EQ(top["top"].size(), 2u);
    EXPECT_EQ(top["top"][0]["name"], "Bo");
    // Ann is still listed under her own name, although the same code was sent again by someone
    // else.
    EXPECT_EQ(top["top"][1]["name"], "Ann");
    EXPECT_EQ(top["top"][1]["rank"], 2);
    // Five submissions leave three rows here: the repeated code adds none, and Di's score is on a
    // level board.
    EXPECT_EQ(Get("/v1/daily/" + date)["top"].size(), 3u);
    // A score needn't be stored to be ranked: only Bo's 500 beats 400.
    EXPECT_EQ(Get("/v1/daily/" + date + "/rank?score=400")["rank"], 2);
    EXPECT_EQ(Get("/v1/levels/3")["top"][0]["score"], 900);
    EXPECT_EQ(Get("/v1/health")["ok"], true);
}

TEST_P(ScoreServerTest, RefusesWhatItCannotVerifyAndStoresNothing) {
    const std::string tomorrow = std::to_string(quartet::server::TodayUtc() + 1);
    // The long name has 21 letters, and the last body is over 70,000 bytes, which is refused for
    // its size with 413 instead of 400.
    const std::vector<std::tuple<std::string, int>> cases = {
        {R"({"code": "damaged", "name": "Ann"})", 400},
        {R"({"code": "daily:)" + tomorrow + R"(:100", "name": "Ann"})", 400},
        {R"({"code": "level:1:100", "name": ""})", 400},
        {R"({"code": "level:1:100", "name": "a\u202eb"})", 400},
        {R"({"code": "level:1:100", "name": "<script>alert(1)</script>"})", 400},
        {R"({"code": "level:1:100", "name": "abcdefghijklmnopqrstu"})", 400},
        {R"({"code": "level:1:100"})", 400},
        {"not json", 400},
        {R"({"code": "level:1:)" + std::string(70000, '1') + R"(", "name": "Ann"})", 413},
    };
    for (const auto& [body, status] : cases) {
        // Posted directly, since Post() would serialize a json value and couldn't send the
        // malformed body.
        auto answer = client_->Post("/v1/scores", body, "application/json");
        ASSERT_TRUE(answer) << body.substr(0, 60);
        EXPECT_EQ(answer->status, status) << body.substr(0, 60);
        const json reason = json::parse(answer->body, nullptr, false);
        EXPECT_TRUE(reason.contains("error")) << answer->body;
    }
    // The refused level codes all name level 1, so an empty board there shows that none of them
    // was kept.
    EXPECT_TRUE(Get("/v1/levels/1")["top"].empty());
    Get("/v1/daily/2027-02-30", 400);
    Get("/v1/levels/1?top=0", 400);
    Get("/v1/daily/2027-01-01/rank?score=x", 400);
}

TEST_P(ScoreServerTest, EventBatchesAreStoredOnceAndCheckedWhole) {
    json event = {{"version", 1},
                  {"time", "2027-01-02T03:04:05Z"},
                  {"install", std::string(32, 'a')},
                  {"session", "1f"},
                  {"sequence", 0},
                  {"event", "LevelStarted"},
                  {"level", 1}};
    json batch = {{"events", json::array()}};
    // Only the sequence number tells these events apart, so it alone must keep them from counting
    // as duplicates.
    for (int i = 0; i < 3; ++i) {
        event["sequence"] = i;
        batch["events"].push_back(event);
    }
    auto first = Post("/v1/events", batch);
    ASSERT_TRUE(first);
    EXPECT_EQ(json::parse(first->body)["stored"], 3);
    auto again = Post("/v1/events", batch);
    EXPECT_EQ(json::parse(again->body)["stored"], 0);

    // Event 1, counted from 0, is broken, while event 2 gets an unused sequence number and would
    // be new by itself. The total staying at 3 shows that one bad event holds back the whole
    // batch.
    batch["events"][1]["install"] = "not hex";
    batch["events"][2]["sequence"] = 5;
    auto wrong = Post("/v1/events", batch);
    EXPECT_EQ(wrong->status, 400);
    EXPECT_NE(wrong->body.find("event 1"), std::string::npos) << wrong->body;
    EXPECT_EQ(store_->AllEvents().value->size(), 3u);
}

TEST_P(ScoreServerTest, AClientOverItsAllowanceWaits) {
    // The server from SetUp() has the default options, so it is replaced by one with the small
    // allowance.
    Stop();
    quartet::server::ServerOptions options;
    options.requestsPerMinute = 5;
    Start(options);
    for (int i = 0; i < 5; ++i) Get("/v1/health");
    auto refused = client_->Get("/v1/health");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);
    EXPECT_EQ(refused->get_header_value("Retry-After"), "60");
}

TEST_P(ScoreServerTest, AnAnsweredScoreIsStoredWhenTheAnswerComes) {
    auto answer = Submit("level:2:120");
    ASSERT_EQ(answer->status, 200);
    // A second store on the same file or database, as after a restart, sees it without any shutdown.
    auto reopened = quartet::server::OpenScoreStore(Where());
    ASSERT_TRUE(reopened.ok());
    auto top = (*reopened)->Top({BoardKey::Kind::Level, 2}, 10);
    ASSERT_EQ(top.value->size(), 1u);
    EXPECT_EQ((*top.value)[0].score, 120);
}

TEST_P(ScoreServerTest, ClientsSideBySideAreAnsweredAndStoredUpToAStopUnderThem) {
    Stop();
    quartet::server::ServerOptions options;
    // The clients share one address and send up to 480 requests, and any status but 200 counts as
    // wrong, so the allowance must not apply here.
    options.requestsPerMinute = 0;
    options.threads = 16;  // more requests at once than the store has connections
    // Holding each line for 200 microseconds makes overlapping calls to Log() far more likely to
    // show.
    logPause_ = std::chrono::microseconds(200);
    Start(options);
    // Copied now because Stop() destroys server_ while the clients are still running.
    const int port = server_->port();
    constexpr int kClients = 12;
    constexpr int kRounds = 20;
    std::atomic<int> rounds{0};
    std::atomic<int> finished{0};
    std::atomic<int> wrong{0};
    std::atomic<bool> stopping{false};
    // One list per client: each thread appends only to its own, and they are read after the joins,
    // so no lock is needed.
    std::vector<std::vector<long long>> answered(kClients);
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            for (int i = 0; i < kRounds && !stopping; ++i) {
                // Unique across clients, as i stays below 1000: client 3 in round 5 sends 3005.
                // Each code is therefore new as well.
                const long long score = c * 1000 + i;
                const json body = {{"code", "level:7:" + std::to_string(score)}, {"name", "Ann"}};
                auto stored = client.Post("/v1/scores", body.dump(), "application/json");
                // No answer at all is expected once the server stops, so it ends the client
                // without counting as wrong.
                if (!stored) break;
                const json answer = json::parse(stored->body, nullptr, false);
                if (stored->status == 200 && answer["score"] == score && answer["rank"] >= 1)
                    answered[c].push_back(score);
                else
                    ++wrong;
                // This client's own score was just stored, so the board can't be empty.
                auto top = client.Get("/v1/levels/7?top=3");
                if (!top) break;
                if (top->status != 200 || json::parse(top->body, nullptr, false)["top"].empty()) ++wrong;
                ++rounds;
            }
            // Lets the waiting loop end even if the clients break off early; the check on rounds
            // then fails instead of the test hanging.
            ++finished;
        });
    // Stopped halfway, with requests in flight.
    while (rounds < kClients * kRounds / 2 && finished < kClients)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stopping = true;
    Stop();
    for (auto& client : clients) client.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_GE(rounds, kClients * kRounds / 2);

    auto reopened = quartet::server::OpenScoreStore(Where());
    ASSERT_TRUE(reopened.ok()) << reopened.error();
    // The limit of 240 is the most scores the clients can send, so no row is cut off.
    const auto top = (*reopened)->Top({BoardKey::Kind::Level, 7}, kClients * kRounds);
    ASSERT_TRUE(top.value.ok()) << top.value.error();
    std::set<long long> kept;
    for (const auto& row : *top.value) kept.insert(row.score);
    // Checked in one direction only: a score may be stored although the stop cut off its answer.
    for (const auto& scores : answered)
        for (long long score : scores) EXPECT_TRUE(kept.count(score)) << score << " was answered, not kept";

    EXPECT_EQ(logOverlaps_, 0);
    // Each counted round had two answered requests, so 120 rounds need at least 240 lines. Reading
    // log_ is fine here because Stop() has joined the server's thread.
    EXPECT_GE(log_.size(), static_cast<std::size_t>(2 * rounds));
    for (const auto& line : log_) EXPECT_FALSE(json::parse(line, nullptr, false).is_discarded()) << line;
}

INSTANTIATE_TEST_SUITE_P(Stores, ScoreServerTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const auto& info) {
                             return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
                         });

// A suite of its own, so that it can be instantiated for PostgreSQL alone; SQLite has no server to
// take down.
class PostgresOutageTest : public ScoreServerTest {};

TEST_P(PostgresOutageTest, AnswersUnavailableWhileTheDatabaseIsDownAndRecovers) {
    ASSERT_EQ(Submit("level:1:100")->status, 200);
    ASSERT_TRUE(cluster_->Stop());
    for (const auto& path : {"/v1/health", "/v1/levels/1"}) {
        auto answer = client_->Get(path);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 503) << path << ": " << answer->body;
    }
    // The score server itself keeps running, so it must answer with a status and not drop the
    // connection.
    EXPECT_EQ(Submit("level:1:200")->status, 503);
    ASSERT_TRUE(cluster_->Start());
    auto again = Submit("level:1:200");
    ASSERT_EQ(again->status, 200) << again->body;
    EXPECT_EQ(json::parse(again->body)["rank"], 1);
    // The score from before the outage survived it, and the one sent twice is there once.
    EXPECT_EQ(Get("/v1/levels/1")["top"].size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Stores, PostgresOutageTest, ::testing::Values(StoreKind::Postgres),
                         [](const auto&) { return "Postgres"; });

}  // namespace
