// The score store in PostgreSQL, for a studio that runs many server processes in front of one
// database. Each process keeps a few connections; a connection that breaks is dropped and made
// again on the next request, and meanwhile answers say the store is unavailable (503).
#pragma once

#include <memory>
#include <string>

#include "server/ScoreStore.h"

namespace quartet::server {

class PostgresScoreStore : public ScoreStore {
public:
    static engine::Result<std::unique_ptr<ScoreStore>> Open(const std::string& address, int connections = 8);
    ~PostgresScoreStore() override;

    StoreResult<RankedResult> Add(const VerifiedResult& result) override;
    StoreResult<std::vector<RankedResult>> Top(const BoardKey& board, int count) override;
    StoreResult<int> RankOf(const BoardKey& board, std::int64_t score) override;
    StoreResult<int> AddEvents(const std::vector<StoredEvent>& events) override;
    StoreResult<std::vector<StoredEvent>> AllEvents() override;
    std::string Describe() const override { return shown_; }

    // The address as it may be logged: any password replaced by "***".
    static std::string WithoutPassword(const std::string& address);

private:
    PostgresScoreStore(std::string address, int connections);
    struct Pool;
    class Lease;
    template <class T, class Body>
    StoreResult<T> WithConnection(Body body);

    std::string address_;
    std::string shown_;
    std::unique_ptr<Pool> pool_;
};

}  // namespace quartet::server
