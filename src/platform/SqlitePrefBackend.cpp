// The preference store's SQLite database: one file, WAL, bound parameters only, and the
// recovery from a corrupt, locked or unwritable file.
#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/Diagnostics.h"
#include "platform/PrefStore.h"
#include "platform/TextFile.h"

namespace engine {

namespace {

enum class Kind : int { Int = 0, String = 1 };

// The WAL is folded back once it passes this many pages (256 KiB at 4 KiB) and cut back to
// 128 KiB afterwards, so it never fills a small disk by itself. The fold starts again from the top
// only once it has caught up between two commits; should commits come faster than that (never at
// the pace of play, only in a headless run), the commit folds the WAL itself past the second limit.
constexpr int kWalFoldPages = 64;
constexpr int kWalMostPages = 112;
constexpr const char* kJournalSizeLimit = "PRAGMA journal_size_limit=131072";

// Why a database could not be used, which decides what happens to the file.
enum class OpenFailure { None, Corrupt, Locked, Unwritable, NotAFile };

OpenFailure Classify(int code) {
    switch (code & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return OpenFailure::None;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return OpenFailure::Corrupt;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return OpenFailure::Locked;
        default:
            return OpenFailure::Unwritable;
    }
}

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                       tm.tm_hour, tm.tm_min, tm.tm_sec);
}

constexpr const char* kCompanions[] = {"-wal", "-shm"};

// SQLite drops a -wal it finds useless while opening; a second name for each companion keeps the
// evidence until the database has been found sound or moved aside with it.
std::string KeptName(const std::string& path, const char* suffix) { return path + ".opening" + suffix; }

void KeepCompanions(const std::string& path) {
    for (const char* suffix : kCompanions) {
        std::error_code ec;
        std::filesystem::remove(KeptName(path, suffix), ec);
        if (std::filesystem::exists(path + suffix, ec))
            std::filesystem::create_hard_link(path + suffix, KeptName(path, suffix), ec);
    }
}

void ForgetCompanions(const std::string& path) {
    for (const char* suffix : kCompanions) {
        std::error_code ec;
        std::filesystem::remove(KeptName(path, suffix), ec);
    }
}

// Moves the database and its companions out of the way; returns the new name of the database.
std::string MoveAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::string base = path + ".corrupt-" + UtcStamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) return "";
    // Keeping the -wal/-shm suffixes lets the moved copy still be opened for inspection. What is
    // left under the live names belongs to the damaged file and must not meet the fresh one.
    for (const char* suffix : kCompanions) {
        std::error_code ignored;
        if (fs::exists(KeptName(path, suffix), ignored)) {
            fs::rename(KeptName(path, suffix), target + suffix, ignored);
            fs::remove(path + suffix, ignored);
        } else if (fs::exists(path + suffix, ignored)) {
            fs::rename(path + suffix, target + suffix, ignored);
        }
    }
    return target;
}

// Folds the WAL back into the database on its own thread and its own connection, so that the
// frame's commit never waits for the disk's flush a fold needs. It touches no other connection.
class WalFolder {
public:
    // Takes `db`, a connection to the same database that nothing else uses.
    explicit WalFolder(sqlite3* db) : db_(db), thread_([this] { Run(); }) {}
    ~WalFolder() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    WalFolder(const WalFolder&) = delete;
    WalFolder& operator=(const WalFolder&) = delete;

    void Request() {
        {
            std::lock_guard lock(mutex_);
            requested_ = true;
        }
        wake_.notify_one();
    }

    // Runs `fold` (on the caller's own connection) once no fold of this thread is under way, and
    // keeps the next one from starting meanwhile, so that it folds everything there is.
    template <class F>
    void Meanwhile(F&& fold) {
        {
            std::unique_lock lock(mutex_);
            idle_.wait(lock, [this] { return !folding_; });
            held_ = true;
            requested_ = false;
        }
        fold();  // outside the mutex: SQLite's own locks are never taken while it is held
        {
            std::lock_guard lock(mutex_);
            held_ = false;
        }
        wake_.notify_one();
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return (requested_ && !held_) || stop_; });
            if (stop_) break;
            requested_ = false;
            folding_ = true;
            lock.unlock();
            // PASSIVE takes no lock the writer needs: the game goes on committing meanwhile, and
            // its next commit starts the WAL again from the top once all of it is folded.
            sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
            folding_ = false;
            idle_.notify_all();
        }
        lock.unlock();
        sqlite3_close(db_);
    }

    sqlite3* db_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    bool requested_ = false;
    bool folding_ = false;
    bool held_ = false;  // the caller folds meanwhile
    bool stop_ = false;
    std::thread thread_;  // last: it starts once the rest is ready
};

}  // namespace

class SqlitePrefBackend final : public PrefBackend {
public:
    explicit SqlitePrefBackend(std::string path) : path_(std::move(path)) {}
    ~SqlitePrefBackend() override { Close(); }

    // Opens or creates the database; on failure leaves it closed and says why.
    OpenFailure Open(std::string& reason);
    // Opens an existing, sound database only for reading; `immutable` also where SQLite cannot
    // create its shared-memory file next to it. False, and closed, when that fails.
    bool OpenForReading(bool immutable);

    std::map<std::string, PrefValue> Load() override;
    bool Write(const std::map<std::string, std::optional<PrefValue>>& batch) override;
    std::string Describe() const override { return path_; }
    std::string LastError() const override { return lastError_; }
    void Checkpoint() override;

private:
    bool Exec(const char* sql, int& code);
    bool Prepare(sqlite3_stmt*& stmt, const char* sql, int& code);
    bool Step(sqlite3_stmt* stmt);
    void Rollback();
    OpenFailure TakeFileLock(std::string& reason);
    OpenFailure Connect(std::string& reason, bool shared);
    void StartFolder();
    void CloseDatabase();
    void Close();

    std::string path_;
    int lockFd_ = -1;
    bool exclusive_ = false;  // SQLite's own exclusive mode: no second connection
    sqlite3* db_ = nullptr;
    std::unique_ptr<WalFolder> folder_;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    std::string lastError_;
};

bool SqlitePrefBackend::Exec(const char* sql, int& code) {
    sqlite3_stmt* stmt = nullptr;
    code = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
    if (code == SQLITE_OK) {
        while ((code = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (code == SQLITE_DONE) code = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return code == SQLITE_OK;
}

bool SqlitePrefBackend::Prepare(sqlite3_stmt*& stmt, const char* sql, int& code) {
    code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    return code == SQLITE_OK;
}

// One running Quartet owns the file: a second one would keep its own view and overwrite the
// first one's board, so it is kept out and plays from memory instead. The lock is an flock on the
// database itself, which SQLite's own (POSIX) locks do not touch, held as long as it is open.
OpenFailure SqlitePrefBackend::TakeFileLock(std::string& reason) {
    // A FIFO would make a plain open (and SQLite's reads) wait for ever: the file is opened
    // without waiting and must be a regular one, and so must its companions where they exist.
    lockFd_ = ::open(path_.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    struct stat st {};
    // A folder cannot be opened so; any other file that cannot even be read or made, SQLite says why.
    const bool looked = lockFd_ >= 0 ? ::fstat(lockFd_, &st) == 0 : ::stat(path_.c_str(), &st) == 0;
    if (looked && !S_ISREG(st.st_mode)) {
        reason = path_ + " is " + FileKindOfMode(st.st_mode) + ", not a regular file";
        return OpenFailure::NotAFile;
    }
    for (const char* suffix : kCompanions) {
        const std::string companion = path_ + suffix;
        if (::stat(companion.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            reason = companion + " is " + FileKindOfMode(st.st_mode) + ", not a regular file";
            return OpenFailure::NotAFile;
        }
    }
    if (lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        reason = "the file is locked";
        return OpenFailure::Locked;
    }
    return OpenFailure::None;
}

// Without a second connection (or threads) the writer folds the WAL itself, as SQLite does by
// default; that is slower on a frame but keeps the WAL as small.
void SqlitePrefBackend::StartFolder() {
    sqlite3* folder = nullptr;
    int code =
        sqlite3_threadsafe() && !exclusive_
            ? sqlite3_open_v2(path_.c_str(), &folder, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
            : SQLITE_MISUSE;
    if (code == SQLITE_OK)
        code = sqlite3_exec(folder, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_close(folder);
        sqlite3_wal_autocheckpoint(db_, kWalFoldPages);
        return;
    }
    folder_ = std::make_unique<WalFolder>(folder);
    // Called on this thread after each commit; it only wakes the folder.
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3* db, const char*, int pages) {
            auto* folder = static_cast<WalFolder*>(self);
            if (pages >= kWalMostPages)
                folder->Meanwhile([db] {
                    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
                });
            else if (pages >= kWalFoldPages)
                folder->Request();
            return SQLITE_OK;
        },
        folder_.get());
}

OpenFailure SqlitePrefBackend::Open(std::string& reason) {
    if (OpenFailure held = TakeFileLock(reason); held != OpenFailure::None) {
        Close();
        return held;
    }
    // Sharing the file with the folder's connection needs SQLite's shared-memory file next to it;
    // where that cannot be made (a full disk) the store works alone, without it.
    OpenFailure failure = Connect(reason, true);
    if (failure == OpenFailure::Unwritable) failure = Connect(reason, false);
    if (failure == OpenFailure::None)
        StartFolder();
    else
        Close();
    return failure;
}

OpenFailure SqlitePrefBackend::Connect(std::string& reason, bool shared) {
    int code = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int failed) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(failed);
        CloseDatabase();
        OpenFailure kind = Classify(failed);
        return kind == OpenFailure::None ? OpenFailure::Unwritable : kind;
    };
    if (code != SQLITE_OK) return fail(code);
    sqlite3_extended_result_codes(db_, 1);
    // Long enough to ride out a checkpoint, short enough not to stall start-up behind another run.
    sqlite3_busy_timeout(db_, 250);
    exclusive_ = !shared;
    if (exclusive_ && !Exec("PRAGMA locking_mode=EXCLUSIVE", code)) return fail(code);

    sqlite3_stmt* mode = nullptr;
    code = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(mode);
    bool wal = code == SQLITE_ROW &&
               std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) == "wal";
    sqlite3_finalize(mode);
    if (code != SQLITE_ROW) return fail(code);
    if (!wal) {
        reason = "cannot switch the database to WAL mode";
        CloseDatabase();
        return OpenFailure::Unwritable;
    }
    // With WAL, NORMAL makes a commit wait for no flush: once it returns the commit is with the
    // system, so a crash or kill of the game loses none; only a power loss can drop the last few,
    // and it never corrupts the file. FULL would flush on every frame's commit for that alone.
    if (!Exec("PRAGMA synchronous=NORMAL", code)) return fail(code);
    // The folder thread folds the WAL back (see StartFolder), not the frame's commit.
    if (!Exec("PRAGMA wal_autocheckpoint=0", code) || !Exec(kJournalSizeLimit, code)) return fail(code);

    sqlite3_stmt* check = nullptr;
    code = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &check, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(check);
    bool intact = code == SQLITE_ROW &&
                  std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (code != SQLITE_ROW) return fail(code);
    if (!intact) {
        reason = "integrity check failed";
        CloseDatabase();
        return OpenFailure::Corrupt;
    }

    // Another program holding SQLite's write lock makes this fail too.
    if (!Exec("BEGIN IMMEDIATE", code)) return fail(code);
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
              "ival INTEGER, sval TEXT)",
              code) ||
        !Exec("COMMIT", code))
        return fail(code);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file is read-only";
        CloseDatabase();
        return OpenFailure::Unwritable;
    }

    // A table of another shape is not ours to repair: these fail with an error and the file is
    // treated as damaged.
    if (!Prepare(begin_, "BEGIN IMMEDIATE", code) || !Prepare(commit_, "COMMIT", code) ||
        !Prepare(rollback_, "ROLLBACK", code) ||
        !Prepare(upsert_,
                 "INSERT INTO prefs(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4) ON CONFLICT(key) DO "
                 "UPDATE SET kind = excluded.kind, ival = excluded.ival, sval = excluded.sval",
                 code) ||
        !Prepare(erase_, "DELETE FROM prefs WHERE key = ?1", code) ||
        !Prepare(select_, "SELECT key, kind, ival, sval FROM prefs", code)) {
        reason = sqlite3_errmsg(db_);
        CloseDatabase();
        return code == SQLITE_ERROR ? OpenFailure::Corrupt : Classify(code);
    }
    return OpenFailure::None;
}

namespace {

// The path as an SQLite file URI, with the characters a URI gives meaning to escaped.
std::string FileUri(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~')
            uri += static_cast<char>(c);
        else
            uri += fmt::format("%{:02X}", c);
    }
    return uri;
}

}  // namespace

bool SqlitePrefBackend::OpenForReading(bool immutable) {
    std::string uri = FileUri(path_) + (immutable ? "?immutable=1" : "");
    int code = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sqlite3_stmt* check = nullptr;
    if (code == SQLITE_OK) code = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &check, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(check);
    bool intact = code == SQLITE_ROW &&
                  std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!intact || !Prepare(select_, "SELECT key, kind, ival, sval FROM prefs", code)) {
        Close();
        return false;
    }
    return true;
}

// Off the frame (quit, focus loss): waits for a fold under way, since two cannot run at once.
void SqlitePrefBackend::Checkpoint() {
    if (!db_ || sqlite3_db_readonly(db_, "main")) return;
    auto truncate = [this] {
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    };
    if (folder_)
        folder_->Meanwhile(truncate);
    else
        truncate();
}

void SqlitePrefBackend::Close() {
    CloseDatabase();
    // Closed only after SQLite: closing a descriptor of the file drops this process's POSIX locks.
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
}

void SqlitePrefBackend::CloseDatabase() {
    folder_.reset();  // joins the folder thread, which closes its connection first
    for (sqlite3_stmt** stmt : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &select_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool SqlitePrefBackend::Step(sqlite3_stmt* stmt) {
    int code = sqlite3_step(stmt);
    bool ok = code == SQLITE_DONE || code == SQLITE_ROW;
    if (!ok) lastError_ = sqlite3_errmsg(db_);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return ok;
}

// Keeps the error of the step that failed; SQLite may already have rolled back by itself.
void SqlitePrefBackend::Rollback() {
    if (!sqlite3_get_autocommit(db_)) sqlite3_step(rollback_);
    sqlite3_reset(rollback_);
}

std::map<std::string, PrefValue> SqlitePrefBackend::Load() {
    std::map<std::string, PrefValue> values;
    if (!db_) return values;
    int code;
    while ((code = sqlite3_step(select_)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
        std::string key = keyText ? std::string(keyText, sqlite3_column_bytes(select_, 0)) : "";
        int kind = sqlite3_column_int(select_, 1);
        int column = kind == static_cast<int>(Kind::Int) ? 2 : 3;
        int type = sqlite3_column_type(select_, column);
        if (kind == static_cast<int>(Kind::Int) && type == SQLITE_INTEGER) {
            values[key] = std::int64_t{sqlite3_column_int64(select_, 2)};
        } else if (kind == static_cast<int>(Kind::String) && type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 3));
            values[key] = std::string(text, sqlite3_column_bytes(select_, 3));
        } else {
            // Not something this game wrote: leave it out so the key reads as its default.
            engine::ReportLine() << "quartet: " << path_ << ": ignoring stored key \"" << key
                                 << "\": kind and value do not match";
        }
    }
    if (code != SQLITE_DONE)
        engine::ReportLine() << "quartet: " << path_
                             << ": reading preferences stopped: " << sqlite3_errmsg(db_);
    sqlite3_reset(select_);
    return values;
}

bool SqlitePrefBackend::Write(const std::map<std::string, std::optional<PrefValue>>& batch) {
    if (!db_) {
        lastError_ = "database is not open";
        return false;
    }
    if (!Step(begin_)) return false;
    for (const auto& [key, value] : batch) {
        sqlite3_stmt* stmt = value ? upsert_ : erase_;
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            if (const auto* i = std::get_if<std::int64_t>(&*value)) {
                sqlite3_bind_int(stmt, 2, static_cast<int>(Kind::Int));
                sqlite3_bind_int64(stmt, 3, *i);
                sqlite3_bind_null(stmt, 4);
            } else {
                const auto& s = std::get<std::string>(*value);
                sqlite3_bind_int(stmt, 2, static_cast<int>(Kind::String));
                sqlite3_bind_null(stmt, 3);
                sqlite3_bind_text(stmt, 4, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        if (!Step(stmt)) {
            Rollback();
            return false;
        }
    }
    if (!Step(commit_)) {
        Rollback();
        return false;
    }
    return true;
}

namespace {

// SQLite says "disk I/O error" or "unable to open" for a folder it cannot write in; this says why.
std::optional<std::string> ReadOnlyReason(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) folder = ".";
    if (::access(folder.c_str(), W_OK) != 0) return "the folder is read-only";
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0)
        return "the file is read-only";
    return std::nullopt;
}

// What a database that cannot be written holds, read without changing it; nothing when it cannot
// be read or is not sound. `immutable` also tries without the -wal where that cannot be shared; a
// database another Quartet holds is read only through its WAL, since without it the view would
// be older than what the holder has committed.
std::optional<std::map<std::string, PrefValue>> ReadWhatIsStored(const std::string& path, bool immutable) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    for (bool withoutWal : {false, true}) {
        if (withoutWal && !immutable) break;
        SqlitePrefBackend reader(path);
        if (reader.OpenForReading(withoutWal)) return reader.Load();
    }
    return std::nullopt;
}

}  // namespace

std::unique_ptr<PrefBackend> OpenSqlitePrefBackend(const std::string& path, NotSaved* notKept) {
    auto tell = [notKept](const char* line, std::string why) {
        if (notKept) *notKept = {line, std::move(why)};
    };
    auto backend = std::make_unique<SqlitePrefBackend>(path);
    std::string reason;
    KeepCompanions(path);
    OpenFailure failure = backend->Open(reason);
    if (failure != OpenFailure::Corrupt) ForgetCompanions(path);
    if (failure == OpenFailure::Corrupt) {
        std::string movedTo = MoveAside(path);
        ForgetCompanions(path);
        if (movedTo.empty()) {
            engine::ReportLine()
                << "quartet: preferences " << path << " are damaged (" << reason
                << ") and cannot be moved aside; keeping preferences in memory only for this run";
            tell("THE SAVE IS DAMAGED: THIS GAME WILL NOT BE SAVED",
                 path + " is damaged (" + reason + ") and cannot be moved aside");
            return nullptr;
        }
        std::string freshReason;
        failure = backend->Open(freshReason);
        if (failure == OpenFailure::None) {
            engine::ReportLine() << "quartet: preferences " << path << " were damaged (" << reason
                                 << "); moved to " << movedTo << " and starting with defaults";
            return backend;
        }
        reason = freshReason;
    }
    switch (failure) {
        case OpenFailure::None:
            return backend;
        case OpenFailure::NotAFile:
            // Nothing is moved or made in its place: whatever it is, it is not the game's to touch.
            engine::ReportLine() << "quartet: preferences " << reason
                                 << "; keeping preferences in memory only for this run";
            tell("THE SAVE IS NOT A FILE: THIS GAME WILL NOT BE SAVED", reason);
            return nullptr;
        case OpenFailure::Locked: {
            tell("ANOTHER QUARTET IS PLAYING ON THIS SAVE: THIS GAME WILL NOT BE SAVED",
                 "another running Quartet holds " + path);
            // Reading takes none of the holder's locks (its WAL lets readers in beside it), so the
            // game it holds shows here as it stands.
            std::optional<std::map<std::string, PrefValue>> held = ReadWhatIsStored(path, false);
            if (!held) {
                engine::ReportLine() << "quartet: preferences " << path
                                     << " are in use by another running Quartet; keeping preferences in "
                                        "memory only for this run";
                return nullptr;
            }
            engine::ReportLine() << "quartet: preferences " << path
                                 << " are in use by another running Quartet; playing on from what it holds, "
                                    "with changes kept in memory only for this run";
            return std::make_unique<MemoryPrefBackend>(std::move(*held), path);
        }
        default: {
            if (std::optional<std::string> why = ReadOnlyReason(path)) reason = *why;
            tell("THE SAVE CANNOT BE WRITTEN: THIS GAME WILL NOT BE SAVED",
                 path + " cannot be written (" + reason + ")");
            std::map<std::string, PrefValue> kept =
                ReadWhatIsStored(path, true).value_or(std::map<std::string, PrefValue>{});
            if (kept.empty()) {
                engine::ReportLine() << "quartet: cannot write preferences " << path << " (" << reason
                                     << "); keeping preferences in memory only for this run";
                return nullptr;
            }
            // The player's board and scores are still there to play on from; the file is left as
            // it is.
            engine::ReportLine()
                << "quartet: cannot write preferences " << path << " (" << reason
                << "); playing on from what it holds, with changes kept in memory only for this run";
            return std::make_unique<MemoryPrefBackend>(std::move(kept), path);
        }
    }
}

std::unique_ptr<PrefStore> OpenPrefStore(const std::string& dataDir) {
    std::unique_ptr<PrefBackend> backend;
    NotSaved notKept;
    std::error_code ec;
    if (dataDir.empty()) {
        engine::ReportLine() << "quartet: no data folder; preferences are kept in memory only for this run";
    } else if (std::filesystem::create_directories(dataDir, ec), ec) {
        engine::ReportLine() << "quartet: cannot create data folder " << dataDir << ": " << ec.message()
                             << "; preferences are kept in memory only for this run";
        notKept = {"THE SAVE FOLDER CANNOT BE MADE: THIS GAME WILL NOT BE SAVED",
                   "the data folder " + dataDir + " cannot be made: " + ec.message()};
    } else {
        backend =
            OpenSqlitePrefBackend((std::filesystem::path(dataDir) / "prefs.sqlite3").string(), &notKept);
    }
    if (!backend) backend = std::make_unique<MemoryPrefBackend>();
    return std::make_unique<PrefStore>(std::move(backend), std::move(notKept));
}

}  // namespace engine
