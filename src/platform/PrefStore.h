// The player's persistent key-value store of integers and strings.
//
// Promises: every read sees every earlier write at once (reads come from an in-memory view);
// writes are committed to the backend in one transaction by Commit(), which the frame loop calls
// at the end of every frame, and Flush() commits at once (focus loss, quit). A key holds either an
// integer or a string; reading it as the other kind gives the default.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using PrefValue = std::variant<std::int64_t, std::string>;

// Where committed values live. Load() returns everything stored; Write() applies one batch
// atomically (nullopt = delete the key).
class PrefBackend {
public:
    virtual ~PrefBackend() = default;
    virtual std::map<std::string, PrefValue> Load() = 0;
    virtual bool Write(const std::map<std::string, std::optional<PrefValue>>& batch) = 0;
    virtual std::string Describe() const = 0;
    // Why the last Write() failed, for the one-line report; empty when unknown.
    virtual std::string LastError() const { return ""; }
    // Folds what has been written into the main file and shrinks any journal (quit, focus loss).
    virtual void Checkpoint() {}
};

// Keeps nothing beyond the process: for tests and for a data folder that cannot be written.
class MemoryPrefBackend final : public PrefBackend {
public:
    MemoryPrefBackend() = default;
    // Starts from values read elsewhere, e.g. from the database `readFrom` that can be read but
    // not written.
    MemoryPrefBackend(std::map<std::string, PrefValue> stored, std::string readFrom)
        : stored_(std::move(stored)), readFrom_(std::move(readFrom)) {}
    std::map<std::string, PrefValue> Load() override { return stored_; }
    bool Write(const std::map<std::string, std::optional<PrefValue>>& batch) override;
    std::string Describe() const override { return readFrom_.empty() ? "in-memory store" : readFrom_; }
    // The file the values were read from, or "" for a store that started empty.
    const std::string& ReadFrom() const { return readFrom_; }

private:
    std::map<std::string, PrefValue> stored_;
    std::string readFrom_;
};

// One SQLite database (WAL, bound parameters only). Open() reports problems to the diagnostics in one
// line and degrades: a corrupt file is moved aside with a timestamp and a fresh one is made; a
// file or folder that cannot be written yields an in-memory backend holding what the file holds,
// or nullptr when nothing can be read from it, so the caller can fall back to an empty memory.
class SqlitePrefBackend;
// Why what is played will not be kept: a short line for the screen, and the reason for a report.
struct NotSaved {
    std::string line;  // "ANOTHER QUARTET IS PLAYING ON THIS SAVE: THIS GAME WILL NOT BE SAVED"
    std::string why;   // "another running Quartet holds /home/p/.local/share/quartet/prefs.sqlite3"
};
// `notKept`, when given, is filled in when what is played will not be kept (another running
// Quartet holds the file, the file or folder cannot be written, the file is not a regular file).
// A file another Quartet holds is read as it stands, so the game it holds shows, played from
// memory; nothing of the holder's is taken or changed.
std::unique_ptr<PrefBackend> OpenSqlitePrefBackend(const std::string& path, NotSaved* notKept = nullptr);

class PrefStore {
public:
    explicit PrefStore(std::unique_ptr<PrefBackend> backend, NotSaved notKept = {});
    ~PrefStore();

    int GetInt(const std::string& key, int def = 0) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    bool HasKey(const std::string& key) const;
    // Writing the value a key already holds changes nothing and adds nothing to the next commit.
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Every key with its value, in key order.
    const std::map<std::string, PrefValue>& All() const { return view_; }

    // Commits pending writes in one transaction; cheap when nothing changed. A commit that fails
    // keeps the writes pending for the next one and says once, in the diagnostics, that progress is not
    // being saved and why; a later commit that succeeds says that saving works again.
    void Commit();
    // Commits at once and checkpoints the backend (quit, focus loss).
    void Flush();
    bool HasPendingWrites() const { return !pending_.empty(); }
    // The last commit failed: what the player did since is not on disk.
    bool Failing() const { return reportedFailure_; }
    const PrefBackend& Backend() const { return *backend_; }
    // Why this run's play will not be kept, as one short line for the screen; "" when it will.
    const std::string& NotKept() const { return notKept_.line; }
    // The same, said for a report: what holds or refuses the store.
    const std::string& NotKeptWhy() const { return notKept_.why; }

private:
    NotSaved notKept_;
    std::unique_ptr<PrefBackend> backend_;
    std::map<std::string, PrefValue> view_;
    std::map<std::string, std::optional<PrefValue>> pending_;
    bool reportedFailure_ = false;
};

// Opens the store in the given folder (database "prefs.sqlite3"), falling back to memory with a
// one-line message when the folder cannot be written.
std::unique_ptr<PrefStore> OpenPrefStore(const std::string& dataDir);

}  // namespace engine
