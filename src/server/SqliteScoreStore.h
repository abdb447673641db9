// The score store in one SQLite file (WAL, synchronous FULL: a result is on disk before its answer,
// so neither a kill nor a power loss drops an answered score). One connection, used under a lock.
// Results that arrive together are committed together: while one transaction waits for the disk,
// the next ones queue, and the first of them commits them all at once (one flush for many answers).
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/ScoreStore.h"

struct sqlite3;

namespace quartet::server {

class SqliteScoreStore : public ScoreStore {
public:
    static engine::Result<std::unique_ptr<ScoreStore>> Open(const std::string& path);
    ~SqliteScoreStore() override;

    StoreResult<RankedResult> Add(const VerifiedResult& result) override;
    StoreResult<std::vector<RankedResult>> Top(const BoardKey& board, int count) override;
    StoreResult<int> RankOf(const BoardKey& board, std::int64_t score) override;
    StoreResult<int> AddEvents(const std::vector<StoredEvent>& events) override;
    StoreResult<std::vector<StoredEvent>> AllEvents() override;
    std::string Describe() const override { return path_; }

private:
    SqliteScoreStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
    struct Waiting;
    // Stores the batch's results in one transaction; reads only their results, answers in order.
    std::vector<StoreResult<RankedResult>> Commit(const std::vector<Waiting*>& batch);
    int RankLocked(const BoardKey& board, std::int64_t score, std::string& error);

    std::mutex queueMutex_;
    std::condition_variable answered_;
    std::vector<Waiting*> queue_;
    bool committing_ = false;
    std::mutex mutex_;  // the connection
    sqlite3* db_;
    std::string path_;
};

}  // namespace quartet::server
