// Picks the score store an address names.
#include "server/ScoreStore.h"

#include "server/PostgresScoreStore.h"
#include "server/SqliteScoreStore.h"

namespace quartet::server {

engine::Result<std::unique_ptr<ScoreStore>> OpenScoreStore(const std::string& where) {
    if (where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0)
        return PostgresScoreStore::Open(where);
    return SqliteScoreStore::Open(where);
}

}  // namespace quartet::server
