// The score store in SQLite: bound parameters only, one transaction per answer.
#include "server/SqliteScoreStore.h"

#include <sqlite3.h>

#include <functional>
#include <utility>

#include "platform/Format.h"
#include "platform/Services.h"
#include "server/ScoreSchema.h"
#include "server/Today.h"

namespace quartet::server {

namespace {

// The text held in the board_kind column. Inserts and rank queries both go through here, so they
// agree on it.
const char* KindName(const BoardKey& board) {
    return board.kind == BoardKey::Kind::Daily ? kDailyKind : kLevelKind;
}

// One prepared statement, finalized when it goes.
class Statement {
public:
    // A failed prepare leaves stmt_ null and its code in code_. Bind and Step then do nothing, so
    // callers can chain the calls and test ok() once at the end.
    Statement(sqlite3* db, const char* sql) : db_(db) {
        code_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    // A copy would finalize the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return code_ == SQLITE_OK || code_ == SQLITE_ROW || code_ == SQLITE_DONE; }
    std::string error() const { return sqlite3_errmsg(db_); }
    Statement& Bind(int index, const std::string& text) {
        // The first failure sticks, since later calls skip their work. SQLITE_TRANSIENT makes
        // SQLite copy the text, so a temporary such as the one from engine::UtcNow() may be gone
        // before Step.
        if (ok())
            code_ =
                sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, std::int64_t value) {
        if (ok()) code_ = sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    // True while a row is there to read; false at the end or on a failure (ok() tells which).
    bool Step() {
        if (!ok()) return false;
        code_ = sqlite3_step(stmt_);
        return code_ == SQLITE_ROW;
    }
    // Ready to be bound and stepped again, without preparing it anew: one statement serves a batch.
    Statement& Reset() {
        // The reset comes first because SQLite refuses to bind to a statement that has been
        // stepped and not reset.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        // Only a normal outcome is cleared; an earlier error stays, so reuse cannot hide it.
        if (code_ == SQLITE_ROW || code_ == SQLITE_DONE) code_ = SQLITE_OK;
        return *this;
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string Text(int column) const {
        // The pointer lasts only until the next step or reset, hence the copy. An SQL NULL gives
        // an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : "";
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int code_;
};

bool Exec(sqlite3* db, const std::string& sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    // The message belongs to SQLite's allocator; freeing null does nothing.
    sqlite3_free(message);
    return false;
}

// Runs `body` in one transaction, committed only when it returns true.
bool InTransaction(sqlite3* db, std::string& error, const std::function<bool()>& body) {
    // IMMEDIATE takes the write lock at the start, so a busy database is waited for here and not
    // met halfway, when a read has to turn into a write.
    if (!Exec(db, "BEGIN IMMEDIATE", error)) return false;
    if (!body()) {
        // The rollback's own failure goes to a separate string, so the reason the body left in
        // error survives.
        std::string ignored;
        Exec(db, "ROLLBACK", ignored);
        return false;
    }
    if (Exec(db, "COMMIT", error)) return true;
    // A commit that fails can leave the transaction open, and the next BEGIN on this connection
    // would then fail.
    std::string ignored;
    Exec(db, "ROLLBACK", ignored);
    return false;
}

// Brings the schema up to the last step inside one transaction, so a failing step leaves the file
// at its old version. With three steps and a stored version of 2, only steps[2] runs and 3 is
// recorded.
bool Migrate(sqlite3* db, std::string& error) {
    return InTransaction(db, error, [&] {
        if (!Exec(db, "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)", error))
            return false;
        std::int64_t version = 0;
        {
            // The block finalizes the read before the steps run, as a statement still open can
            // make a schema change fail as locked.
            Statement read(db, "SELECT version FROM schema_version");
            // A new file has no row, so version stays 0 and all the steps run.
            if (read.Step()) version = read.Int(0);
            if (!read.ok()) return (error = read.error(), false);
        }
        const auto steps = SchemaSteps(SqlDialect::Sqlite);
        if (version > static_cast<std::int64_t>(steps.size())) {
            error = "its schema is version " + engine::FormatInt(version) + ", newer than this server's " +
                    engine::FormatInt(static_cast<long long>(steps.size()));
            return false;
        }
        for (auto step = static_cast<std::size_t>(version); step < steps.size(); ++step)
            for (const auto& sql : steps[step])
                if (!Exec(db, sql, error)) return false;
        // Delete and insert together keep the table at a single row.
        if (!Exec(db, "DELETE FROM schema_version", error)) return false;
        Statement write(db, "INSERT INTO schema_version (version) VALUES (?)");
        write.Bind(1, static_cast<std::int64_t>(steps.size())).Step();
        return write.ok() || (error = write.error(), false);
    });
}

}  // namespace

engine::Result<std::unique_ptr<ScoreStore>> SqliteScoreStore::Open(const std::string& path) {
    sqlite3* db = nullptr;
    // NOMUTEX turns off SQLite's own lock on the connection, so the methods must hold mutex_
    // whenever they use db_.
    const int code = sqlite3_open_v2(
        path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::string error;
    // SQLite usually hands back a handle even when opening fails, and it holds the message; it is
    // null only when memory ran out.
    if (code != SQLITE_OK) error = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if (error.empty()) sqlite3_busy_timeout(db, 5000);
    // Migrate's return value is not needed here: each of its failures fills error, which is tested
    // next.
    if (error.empty() && Exec(db, "PRAGMA journal_mode=WAL", error) &&
        Exec(db, "PRAGMA synchronous=FULL", error))
        Migrate(db, error);
    if (!error.empty()) {
        sqlite3_close(db);
        return engine::Result<std::unique_ptr<ScoreStore>>::Fail(path + ": " + error);
    }
    return std::unique_ptr<ScoreStore>(new SqliteScoreStore(db, path));
}

SqliteScoreStore::~SqliteScoreStore() { sqlite3_close(db_); }

// The caller holds mutex_. The rank is one more than the number of strictly higher scores: with
// 900, 700 and 700 stored, 700 ranks 2 and 500 ranks 4. On failure it fills error and returns 0.
int SqliteScoreStore::RankLocked(const BoardKey& board, std::int64_t score, std::string& error) {
    Statement count(db_,
                    "SELECT COUNT(*) FROM results WHERE board_kind = ? AND board_number = ? AND score > ?");
    count.Bind(1, KindName(board)).Bind(2, board.number).Bind(3, score);
    if (!count.Step()) {
        error = count.error();
        return 0;
    }
    return static_cast<int>(count.Int(0)) + 1;
}

// Lives on the stack of the Add call that queued it. That call returns only once answer is set,
// which keeps the queued pointer and the result reference valid during the commit.
struct SqliteScoreStore::Waiting {
    const VerifiedResult& result;
    std::optional<StoreResult<RankedResult>> answer;
};

StoreResult<RankedResult> SqliteScoreStore::Add(const VerifiedResult& result) {
    Waiting me{result, std::nullopt};
    std::unique_lock lock(queueMutex_);
    queue_.push_back(&me);
    // Each caller either waits for a running commit or, finding none, commits for everyone queued.
    // If A is committing when B and C arrive, both queue; whichever wakes first commits B and C
    // together.
    while (!me.answer) {
        if (committing_) {
            answered_.wait(lock);
            continue;
        }
        committing_ = true;
        // Takes the whole queue, this call's own entry included: an entry without an answer is
        // still queued whenever no commit is running.
        const std::vector<Waiting*> batch = std::exchange(queue_, {});
        // Released during the disk work so that new results can queue for the next batch.
        lock.unlock();
        auto answers = Commit(batch);
        lock.lock();
        // Handed over under the queue's lock, which each waiter holds when it looks at its answer:
        // written outside it, a waiter could take its answer while it was still being written.
        for (std::size_t i = 0; i < batch.size(); ++i) batch[i]->answer = std::move(answers[i]);
        committing_ = false;
        // Wakes all waiters: those answered return, and one of those queued meanwhile must take
        // over the next commit.
        answered_.notify_all();
    }
    return std::move(*me.answer);
}

// Results of a batch stand or fall together: one failing statement rolls back all of them, and
// each caller gets the same error.
std::vector<StoreResult<RankedResult>> SqliteScoreStore::Commit(const std::vector<Waiting*>& batch) {
    std::lock_guard lock(mutex_);
    std::string error;
    std::vector<RankedResult> ranked(batch.size());
    const bool stored = InTransaction(db_, error, [&] {
        Statement earlier(db_, "SELECT name, score, swipes FROM results WHERE code = ?");
        Statement insert(db_,
                         "INSERT INTO results (board_kind, board_number, name, score, swipes, "
                         "longest_chain, code, final_board, received) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (std::size_t i = 0; i < batch.size(); ++i) {
            const VerifiedResult& result = batch[i]->result;
            // This also catches a code that comes twice in one batch, as the transaction sees its
            // own earlier insert.
            earlier.Reset().Bind(1, result.code);
            if (earlier.Step()) {
                ranked[i] = {0, earlier.Text(0), earlier.Int(1), static_cast<int>(earlier.Int(2))};
            } else {
                if (!earlier.ok()) return (error = earlier.error(), false);
                insert.Reset()
                    .Bind(1, KindName(result.board))
                    .Bind(2, result.board.number)
                    .Bind(3, result.name)
                    .Bind(4, result.score)
                    .Bind(5, result.swipes)
                    .Bind(6, result.longestChain)
                    .Bind(7, result.code)
                    .Bind(8, result.finalBoard)
                    .Bind(9, engine::UtcNow())
                    .Step();
                if (!insert.ok()) return (error = insert.error(), false);
                ranked[i] = {0, result.name, result.score, result.swipes};
            }
            // Counted after the insert, which does not disturb it, because only strictly higher
            // scores count.
            ranked[i].rank = RankLocked(result.board, ranked[i].score, error);
            if (!error.empty()) return false;
        }
        return true;
    });
    // Built after the transaction ends, so no rank is handed out for a result that was not
    // committed.
    std::vector<StoreResult<RankedResult>> answers;
    for (const RankedResult& one : ranked)
        answers.push_back(
            stored ? StoreResult<RankedResult>{one}
                   : StoreResult<RankedResult>{engine::Result<RankedResult>::Fail(path_ + ": " + error)});
    return answers;
}

StoreResult<std::vector<RankedResult>> SqliteScoreStore::Top(const BoardKey& board, int count) {
    std::lock_guard lock(mutex_);
    // The subquery ranks each row as RankLocked does, so ties share a rank; id only fixes their
    // order, earlier rows first. Scores 900, 700, 700, 500 give ranks 1, 2, 2, 4.
    Statement top(
        db_,
        "SELECT name, score, swipes, (SELECT COUNT(*) FROM results AS better WHERE better.board_kind = "
        "r.board_kind AND better.board_number = r.board_number AND better.score > r.score) + 1 "
        "FROM results AS r WHERE board_kind = ? AND board_number = ? ORDER BY score DESC, id LIMIT ?");
    top.Bind(1, KindName(board)).Bind(2, board.number).Bind(3, count);
    std::vector<RankedResult> rows;
    while (top.Step())
        rows.push_back({static_cast<int>(top.Int(3)), top.Text(0), top.Int(1), static_cast<int>(top.Int(2))});
    // Step returns false both at the end and on an error, so rows gathered before a failure are
    // dropped here.
    if (!top.ok()) return {engine::Result<std::vector<RankedResult>>::Fail(path_ + ": " + top.error())};
    return {rows};
}

StoreResult<int> SqliteScoreStore::RankOf(const BoardKey& board, std::int64_t score) {
    std::lock_guard lock(mutex_);
    std::string error;
    const int rank = RankLocked(board, score, error);
    if (!error.empty()) return {engine::Result<int>::Fail(path_ + ": " + error)};
    return {rank};
}

StoreResult<int> SqliteScoreStore::AddEvents(const std::vector<StoredEvent>& events) {
    std::lock_guard lock(mutex_);
    std::string error;
    int added = 0;
    // Taken once, so the whole batch carries the same time of receipt.
    const std::string received = engine::UtcNow();
    const bool stored = InTransaction(db_, error, [&] {
        Statement insert(db_,
                         "INSERT OR IGNORE INTO events (install, sequence, version, time, session, event, "
                         "level, details, received) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const auto& event : events) {
            insert.Reset()
                .Bind(1, event.install)
                .Bind(2, event.sequence)
                .Bind(3, event.version)
                .Bind(4, event.time)
                .Bind(5, event.session)
                .Bind(6, event.event)
                .Bind(7, event.level)
                .Bind(8, event.details)
                .Bind(9, received)
                .Step();
            if (!insert.ok()) return (error = insert.error(), false);
            // An ignored duplicate still steps without error but changes 0 rows; a new event
            // changes 1. Three events with one stored before give 2.
            added += sqlite3_changes(db_);
        }
        return true;
    });
    if (!stored) return {engine::Result<int>::Fail(path_ + ": " + error)};
    return {added};
}

StoreResult<std::vector<StoredEvent>> SqliteScoreStore::AllEvents() {
    std::lock_guard lock(mutex_);
    // Times are compared as text; install and sequence settle the order of equal ones.
    Statement all(db_,
                  "SELECT version, time, install, session, sequence, event, level, details FROM events "
                  "ORDER BY time, install, sequence");
    std::vector<StoredEvent> events;
    while (all.Step())
        events.push_back({static_cast<int>(all.Int(0)), all.Text(1), all.Text(2), all.Text(3), all.Int(4),
                          all.Text(5), static_cast<int>(all.Int(6)), all.Text(7)});
    if (!all.ok()) return {engine::Result<std::vector<StoredEvent>>::Fail(path_ + ": " + all.error())};
    return {events};
}

}  // namespace quartet::server
