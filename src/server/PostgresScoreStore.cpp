// The score store in PostgreSQL through libpqxx: parameters always bound, one transaction per
// answer, committed before the answer goes.
#include "server/PostgresScoreStore.h"

#include <condition_variable>
#include <mutex>
#include <pqxx/pqxx>
#include <vector>

#include "platform/Format.h"
#include "platform/Services.h"
#include "server/ScoreSchema.h"
#include "server/Today.h"

namespace quartet::server {

namespace {

// Keeps results and events in PostgreSQL and shares a fixed number of connections among request
// threads. Every query goes through WithConnection, which takes a Lease, runs the body on its
// connection and turns exceptions into a StoreResult that says whether the store is unavailable.
// Open brings the schema up to date by the same path before it hands out a store. Pool's mutex
// guards the idle list and the count of leases left. Unique keys in the tables let a repeated
// result or event be skipped.
const char* KindName(const BoardKey& board) {
    return board.kind == BoardKey::Kind::Daily ? kDailyKind : kLevelKind;
}

// Every migrating process takes this lock first, so two servers starting at once migrate once.
constexpr long long kMigrationLock = 0x51756172746574;  // "Quartet"

// Returns an empty string when done and a reason when the schema is too new; database errors leave
// as exceptions. The steps and the new version number share one transaction, so a failure halfway
// rolls all of it back.
std::string Migrate(pqxx::connection& connection) {
    pqxx::work work(connection);
    // The lock must come before the first look at the tables: a second server waits here until the
    // first commits, then reads the version the first one wrote. PostgreSQL releases it when the
    // transaction ends, by commit or rollback.
    work.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLock);
    work.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    long long version = 0;
    const auto rows = work.exec("SELECT version FROM schema_version");
    if (!rows.empty()) version = rows[0][0].as<long long>();
    const auto steps = SchemaSteps(SqlDialect::Postgres);
    if (version > static_cast<long long>(steps.size()))
        return "its schema is version " + engine::FormatInt(version) + ", newer than this server's " +
               engine::FormatInt(static_cast<long long>(steps.size()));
    // With one step in the list, a new database at version 0 runs it and a database at 1 runs
    // nothing.
    for (auto step = static_cast<std::size_t>(version); step < steps.size(); ++step)
        for (const auto& sql : steps[step]) work.exec(sql);
    work.exec("DELETE FROM schema_version");
    work.exec_params("INSERT INTO schema_version (version) VALUES ($1)",
                     static_cast<long long>(steps.size()));
    work.commit();
    return "";
}

// Counts strictly better scores, so equal ones share a rank: among 90, 80, 80, 70 the 80s rank 2
// and the 70 ranks 4, just as RANK() gives in Top.
int RankIn(pqxx::work& work, const BoardKey& board, std::int64_t score) {
    const auto rows = work.exec_params(
        "SELECT COUNT(*) FROM results WHERE board_kind = $1 AND board_number = $2 AND score > $3",
        KindName(board), board.number, score);
    return rows[0][0].as<int>() + 1;
}

}  // namespace

// The connections of one process: idle ones, and how many more may be leased.
struct PostgresScoreStore::Pool {
    std::mutex mutex;
    std::condition_variable returned;
    std::vector<std::unique_ptr<pqxx::connection>> idle;
    int free = 0;  // connections that may be leased: idle ones plus ones not yet made
};

// A connection taken from the pool for one request; given back when it goes, unless it broke.
class PostgresScoreStore::Lease {
public:
    // The count limits the connections; the idle list only saves making new ones. Of 8, with 3
    // leased and 2 idle, `free` is 5: two ready and three to be made on demand.
    explicit Lease(PostgresScoreStore& store) : store_(store), pool_(*store.pool_) {
        std::unique_lock lock(pool_.mutex);
        pool_.returned.wait(lock, [this] { return pool_.free > 0; });
        --pool_.free;
        if (!pool_.idle.empty()) {
            connection_ = std::move(pool_.idle.back());
            pool_.idle.pop_back();
        }
    }
    // The slot is given back even when the connection is dropped or was never made; otherwise each
    // failure would shrink the pool until requests wait forever.
    ~Lease() {
        std::lock_guard lock(pool_.mutex);
        if (connection_ && !broken_) pool_.idle.push_back(std::move(connection_));
        ++pool_.free;
        pool_.returned.notify_one();
    }
    // Connecting is put off to here, outside the pool's lock and inside WithConnection's try, so a
    // slow connect holds up no other lease and a failed one becomes an answer.
    pqxx::connection& Get() {
        if (!connection_) connection_ = std::make_unique<pqxx::connection>(store_.address_);
        return *connection_;
    }
    void Broke() { broken_ = true; }

private:
    PostgresScoreStore& store_;
    Pool& pool_;
    std::unique_ptr<pqxx::connection> connection_;
    bool broken_ = false;
};

template <class T, class Body>
StoreResult<T> PostgresScoreStore::WithConnection(Body body) {
    // Declared outside the try so that the handlers can still mark it broken, and so that the
    // body's transaction has ended before the connection goes back.
    Lease lease(*this);
    try {
        return {body(lease.Get())};
    } catch (const pqxx::broken_connection& e) {
        lease.Broke();
        return {engine::Result<T>::Fail(shown_ + ": the database cannot be reached"), true};
    } catch (const pqxx::sql_error& e) {
        // A database shutting down or starting up answers with class 57 (operator intervention)
        // or 08 (connection exception): the store is unavailable, not the request wrong.
        const std::string state = e.sqlstate();
        const bool unavailable = state.rfind("57", 0) == 0 || state.rfind("08", 0) == 0;
        // After other SQL errors the connection stays usable: the transaction was rolled back as
        // the exception left the body, so the lease returns it to the pool.
        if (unavailable) lease.Broke();
        std::string what = e.what();
        if (auto end = what.find('\n'); end != std::string::npos) what.resize(end);
        return {engine::Result<T>::Fail(shown_ + ": " + what), unavailable};
    } catch (const std::exception& e) {
        lease.Broke();
        std::string what = e.what();
        if (auto end = what.find('\n'); end != std::string::npos) what.resize(end);
        return {engine::Result<T>::Fail(shown_ + ": " + what), true};
    }
}

std::string PostgresScoreStore::WithoutPassword(const std::string& address) {
    const auto scheme = address.find("://");
    if (scheme == std::string::npos) return address;
    const auto at = address.find('@', scheme + 3);
    const auto colon = address.find(':', scheme + 3);
    std::string shown = address;
    // Only a colon before the '@' starts a password; in `host:5432` it starts the port, which
    // stays readable.
    if (at != std::string::npos && colon != std::string::npos && colon < at)
        shown.replace(colon + 1, at - colon - 1, "***");
    if (auto password = shown.find("password="); password != std::string::npos) {
        const auto end = shown.find('&', password);
        shown.replace(password + 9, (end == std::string::npos ? shown.size() : end) - password - 9, "***");
    }
    return shown;
}

// `shown_` is made from the member, since the parameter has been moved from by then; `address_`
// must therefore stay declared before it.
PostgresScoreStore::PostgresScoreStore(std::string address, int connections)
    : address_(std::move(address)), shown_(WithoutPassword(address_)), pool_(std::make_unique<Pool>()) {
    pool_->free = connections;
}

PostgresScoreStore::~PostgresScoreStore() = default;

engine::Result<std::unique_ptr<ScoreStore>> PostgresScoreStore::Open(const std::string& address,
                                                                     int connections) {
    // At least one connection, as with none the first Lease would wait forever. The constructor is
    // private, hence `new` and not make_unique.
    std::unique_ptr<PostgresScoreStore> store(
        new PostgresScoreStore(address, connections < 1 ? 1 : connections));
    auto migrated = store->WithConnection<std::string>([](pqxx::connection& c) { return Migrate(c); });
    if (!migrated.value.ok())
        return engine::Result<std::unique_ptr<ScoreStore>>::Fail(migrated.value.error());
    if (!migrated.value->empty())
        return engine::Result<std::unique_ptr<ScoreStore>>::Fail(store->shown_ + ": " + *migrated.value);
    return std::unique_ptr<ScoreStore>(std::move(store));
}

StoreResult<RankedResult> PostgresScoreStore::Add(const VerifiedResult& result) {
    return WithConnection<RankedResult>([&](pqxx::connection& connection) {
        pqxx::work work(connection);
        work.exec_params(
            "INSERT INTO results (board_kind, board_number, name, score, swipes, longest_chain, code, "
            "final_board, received) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) ON CONFLICT (code) DO "
            "NOTHING",
            KindName(result.board), result.board.number, result.name, result.score, result.swipes,
            result.longestChain, result.code, result.finalBoard, engine::UtcNow());
        // Read back rather than taken from `result`: if the code was already stored, the insert
        // did nothing and the answer shows the row that came first, with its name.
        const auto rows =
            work.exec_params("SELECT name, score, swipes FROM results WHERE code = $1", result.code);
        RankedResult ranked{0, rows[0][0].as<std::string>(), rows[0][1].as<std::int64_t>(),
                            rows[0][2].as<int>()};
        ranked.rank = RankIn(work, result.board, ranked.score);
        work.commit();
        return ranked;
    });
}

StoreResult<std::vector<RankedResult>> PostgresScoreStore::Top(const BoardKey& board, int count) {
    return WithConnection<std::vector<RankedResult>>([&](pqxx::connection& connection) {
        pqxx::read_transaction work(connection);
        // RANK() is worked out over the whole board before LIMIT cuts the list. Equal scores share
        // a rank, and the smaller id is listed first.
        const auto rows = work.exec_params(
            "SELECT name, score, swipes, RANK() OVER (ORDER BY score DESC) FROM results "
            "WHERE board_kind = $1 AND board_number = $2 ORDER BY score DESC, id LIMIT $3",
            KindName(board), board.number, count);
        std::vector<RankedResult> top;
        for (const auto& row : rows)
            top.push_back(
                {row[3].as<int>(), row[0].as<std::string>(), row[1].as<std::int64_t>(), row[2].as<int>()});
        return top;
    });
}

StoreResult<int> PostgresScoreStore::RankOf(const BoardKey& board, std::int64_t score) {
    return WithConnection<int>([&](pqxx::connection& connection) {
        pqxx::work work(connection);
        return RankIn(work, board, score);
    });
}

StoreResult<int> PostgresScoreStore::AddEvents(const std::vector<StoredEvent>& events) {
    return WithConnection<int>([&](pqxx::connection& connection) {
        pqxx::work work(connection);
        const std::string received = engine::UtcNow();
        int added = 0;
        // An event whose install and sequence are already stored affects 0 rows, so a batch of 5
        // with 2 repeats returns 3.
        for (const auto& event : events)
            added += static_cast<int>(
                work.exec_params(
                        "INSERT INTO events (install, sequence, version, time, session, event, level, "
                        "details, received) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) "
                        "ON CONFLICT DO NOTHING",
                        event.install, event.sequence, event.version, event.time, event.session, event.event,
                        event.level, event.details, received)
                    .affected_rows());
        work.commit();
        return added;
    });
}

StoreResult<std::vector<StoredEvent>> PostgresScoreStore::AllEvents() {
    return WithConnection<std::vector<StoredEvent>>([&](pqxx::connection& connection) {
        pqxx::read_transaction work(connection);
        const auto rows = work.exec(
            "SELECT version, time, install, session, sequence, event, level, details FROM events "
            "ORDER BY time, install, sequence");
        std::vector<StoredEvent> events;
        // Columns are read by position, so the SELECT list, these indexes and the field order of
        // StoredEvent must change together.
        for (const auto& row : rows)
            events.push_back({row[0].as<int>(), row[1].as<std::string>(), row[2].as<std::string>(),
                              row[3].as<std::string>(), row[4].as<std::int64_t>(), row[5].as<std::string>(),
                              row[6].as<int>(), row[7].as<std::string>()});
        return events;
    });
}

}  // namespace quartet::server
