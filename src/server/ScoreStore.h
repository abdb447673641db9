// Where the studio's server keeps what it verified: each result it computed itself by replaying a
// code (never a claimed score), and the analytics events players send. Two stores stand behind it:
// SQLite in one file for a single machine, PostgreSQL for many server processes on one database.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace quartet::server {

// A leaderboard: the daily board of one UTC day, or one level.
struct BoardKey {
    enum class Kind { Daily, Level };
    Kind kind = Kind::Level;
    int number = 0;  // the day number (days since 1970-01-01 UTC) or the level number
    bool operator==(const BoardKey&) const = default;
};

// A result the server replayed itself.
struct VerifiedResult {
    BoardKey board;
    std::string name;
    std::int64_t score = 0;
    int swipes = 0;
    int longestChain = 0;
    std::string code;        // the replay code it was computed from; one result per code
    std::string finalBoard;  // the board the replay ended on, as text
};

struct RankedResult {
    int rank = 0;  // 1 is the best; equal scores share a rank
    std::string name;
    std::int64_t score = 0;
    int swipes = 0;
};

// One analytics event as the server keeps it (already checked).
struct StoredEvent {
    int version = 0;
    std::string time;  // UTC, ISO 8601
    std::string install;
    std::string session;
    std::int64_t sequence = 0;
    std::string event;
    int level = 0;
    std::string details;  // the event's own fields, as a JSON object's text
};

// A store's answer; `unavailable` when it could not be reached (a database that is down), so the
// server answers 503 and the caller may try again; any other failure is the request's own.
template <class T>
struct StoreResult {
    engine::Result<T> value;
    bool unavailable = false;
};

class ScoreStore {
public:
    virtual ~ScoreStore() = default;

    // Stores a result durably (on disk, or committed in the database, before it returns) and says
    // its rank. A code stored before keeps its first result and answers with it.
    virtual StoreResult<RankedResult> Add(const VerifiedResult& result) = 0;
    // The best results of a board, best first, at most `count`.
    virtual StoreResult<std::vector<RankedResult>> Top(const BoardKey& board, int count) = 0;
    // The rank a score would have on a board.
    virtual StoreResult<int> RankOf(const BoardKey& board, std::int64_t score) = 0;
    // Stores a batch of events in one transaction; an event already stored (the same install and
    // sequence number) is counted once. Says how many were new.
    virtual StoreResult<int> AddEvents(const std::vector<StoredEvent>& events) = 0;
    // Every event stored, for reports, oldest first.
    virtual StoreResult<std::vector<StoredEvent>> AllEvents() = 0;
    // What the store is, for the log: the file or the database's address without its password.
    virtual std::string Describe() const = 0;
};

// Opens the store `where` names: "postgresql://..." or "postgres://..." for PostgreSQL, else the
// path of an SQLite file. The schema is created or migrated to the current version.
engine::Result<std::unique_ptr<ScoreStore>> OpenScoreStore(const std::string& where);

}  // namespace quartet::server
