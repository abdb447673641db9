// The score store's schema, one list of steps shared by SQLite and PostgreSQL: step k takes a
// database from version k to k + 1, so a store of any older version is migrated at start and a
// newer one (written by a later server) is refused rather than misread.
#pragma once

#include <string>
#include <vector>

namespace quartet::server {

enum class SqlDialect { Sqlite, Postgres };

// The statements of each migration step, in order, for `dialect`.
std::vector<std::vector<std::string>> SchemaSteps(SqlDialect dialect);

// "daily" or "level", as the results table spells a board's kind.
inline constexpr const char* kDailyKind = "daily";
inline constexpr const char* kLevelKind = "level";

}  // namespace quartet::server
