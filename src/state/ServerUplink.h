// The game's side of the studio's server: the daily results to submit and the analytics events to
// send wait in the store (committed with the frame, like the board), so neither a quit nor a dead
// network loses them, and go when the server answers: a submission at a time, events in batches of
// up to 300 every few seconds. A failure waits before the next try, 3 s doubling to 30 minutes, each
// wait shaken by up to half either way so that many games never retry in step. Without a server
// nothing is queued and nothing waits; nothing here ever blocks a frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/HttpClient.h"
#include "platform/Services.h"

namespace engine {
class App;
class PrefStore;
}  // namespace engine

namespace quartet {

struct LeaderboardRow {
    int rank = 0;
    std::string name;
    long long score = 0;
    int swipes = 0;
};

class ServerUplink {
public:
    // `clock`: seconds of real time.
    ServerUplink(engine::HttpClient& http, engine::PrefStore& store, std::function<double()> clock);

    // The app's uplink, or nullptr when it has no server.
    static ServerUplink* Of(engine::App& app);
    static void Use(engine::App& app, ServerUplink* uplink);

    // Queues a finished game's code for its leaderboard; `date` ("YYYY-MM-DD") for a daily game, ""
    // for a level's. `ranked`, if the server answers while this run lasts, gets the verified rank; a
    // daily game's best verified rank is kept (DailyRank).
    void SubmitScore(const std::string& code, const std::string& name, const std::string& date = "",
                     std::function<void(int)> ranked = {});
    // The player's best verified rank on a day's daily board, once one has come back.
    std::optional<int> DailyRank(const std::string& date) const;
    // The verified rank of a code the server answered in this run.
    std::optional<int> RankOf(const std::string& code) const;
    // Queues an analytics event in the schema the server reads, unless the player turned sharing off.
    void RecordEvent(const engine::AnalyticsEvent& event);
    // Asks for a day's best results ("YYYY-MM-DD"); `done` gets nothing when the server cannot say.
    void RequestTop(const std::string& date, int count,
                    std::function<void(std::optional<std::vector<LeaderboardRow>>)> done);

    // Sends what is due and hands out the answers that came; once a frame.
    void Tick();

    // The random id of this install, made once and kept in the store.
    std::string InstallId();
    // The name a result is shown under: "PLAYER" and the install id's first four digits.
    std::string PlayerName();
    bool Sharing() const;

    // What waits in the store, for tests and the screen.
    int PendingScores() const;
    int PendingEvents() const;

private:
    struct Backoff {
        double nextTry = 0;
        int failures = 0;
    };
    std::vector<std::string> KeysWith(const std::string& prefix) const;
    // Whether any key starts with `prefix`: one look-up, for the per-frame tick.
    bool AnyWith(const std::string& prefix) const;
    void Failed(Backoff& backoff);
    void SendScore();
    void SendEvents();

    engine::HttpClient& http_;
    engine::PrefStore& store_;
    std::function<double()> clock_;
    std::mt19937_64 jitter_;
    std::string session_;
    Backoff scores_;
    Backoff events_;
    bool scoreInFlight_ = false;
    bool eventsInFlight_ = false;
    double lastBatch_ = -1e9;
    std::map<std::string, int> ranks_;
    std::map<std::string, std::function<void(int)>> waitingForRank_;
};

}  // namespace quartet
