// The score store's migration steps.
#include "server/ScoreSchema.h"

namespace quartet::server {

// Gives the SQL that builds the store's tables, one list of statements per version step; the
// dialects differ only in how the id column is declared. The uniqueness of `code`, and of install
// with sequence, is what lets an insert skip repeats.
std::vector<std::vector<std::string>> SchemaSteps(SqlDialect dialect) {
    const bool pg = dialect == SqlDialect::Postgres;
    const std::string id = pg ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY";
    // A schema change goes in as a further step at the end: a database already past a step does
    // not run it again.
    return {
        // 0 -> 1: verified results and analytics events.
        {
            "CREATE TABLE results (id " + id +
                ", board_kind TEXT NOT NULL, board_number INTEGER NOT NULL, name TEXT NOT NULL,"
                " score BIGINT NOT NULL, swipes INTEGER NOT NULL, longest_chain INTEGER NOT NULL,"
                " code TEXT NOT NULL UNIQUE, final_board TEXT NOT NULL, received TEXT NOT NULL)",
            "CREATE INDEX results_rank ON results (board_kind, board_number, score DESC)",
            "CREATE TABLE events (install TEXT NOT NULL, sequence BIGINT NOT NULL, version INTEGER NOT NULL,"
            " time TEXT NOT NULL, session TEXT NOT NULL, event TEXT NOT NULL, level INTEGER NOT NULL,"
            " details TEXT NOT NULL, received TEXT NOT NULL, PRIMARY KEY (install, sequence))",
        },
    };
}

}  // namespace quartet::server
