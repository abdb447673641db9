// The preference store's in-memory view and its per-frame commit of pending writes.
#include "platform/PrefStore.h"

#include <iostream>
#include <limits>

#include "platform/Diagnostics.h"

namespace engine {

bool MemoryPrefBackend::Write(const std::map<std::string, std::optional<PrefValue>>& batch) {
    for (const auto& [key, value] : batch) {
        if (value)
            stored_[key] = *value;
        else
            stored_.erase(key);
    }
    return true;
}

PrefStore::PrefStore(std::unique_ptr<PrefBackend> backend, NotSaved notKept)
    : notKept_(std::move(notKept)),
      backend_(backend ? std::move(backend) : std::make_unique<MemoryPrefBackend>()),
      view_(backend_->Load()) {}

// Whatever the last frame wrote still reaches the disk when the store goes away.
PrefStore::~PrefStore() { Commit(); }

int PrefStore::GetInt(const std::string& key, int def) const {
    auto it = view_.find(key);
    if (it == view_.end()) return def;
    const auto* value = std::get_if<std::int64_t>(&it->second);
    // A stored number outside the int range is treated as absent rather than truncated.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return def;
    return static_cast<int>(*value);
}

std::string PrefStore::GetString(const std::string& key, const std::string& def) const {
    auto it = view_.find(key);
    if (it == view_.end()) return def;
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : def;
}

bool PrefStore::HasKey(const std::string& key) const { return view_.count(key) != 0; }

// A value that is already stored is not written again, so saving a whole board costs only what
// changed.
void PrefStore::SetInt(const std::string& key, int value) {
    auto it = view_.find(key);
    if (it != view_.end() && it->second == PrefValue{std::int64_t{value}}) return;
    view_[key] = std::int64_t{value};
    pending_[key] = PrefValue{std::int64_t{value}};
}

void PrefStore::SetString(const std::string& key, const std::string& value) {
    auto it = view_.find(key);
    if (it != view_.end() && it->second == PrefValue{value}) return;
    view_[key] = value;
    pending_[key] = PrefValue{value};
}

void PrefStore::DeleteKey(const std::string& key) {
    view_.erase(key);
    pending_[key] = std::nullopt;
}

void PrefStore::DeleteAll() {
    // The view holds every stored key (pending deletions are already absent from it and already
    // in the batch), so deleting each of its keys clears the backend too.
    for (const auto& entry : view_) pending_[entry.first] = std::nullopt;
    view_.clear();
}

void PrefStore::Commit() {
    if (pending_.empty()) return;
    if (backend_->Write(pending_)) {
        pending_.clear();
        if (reportedFailure_)
            engine::ReportLine() << "quartet: progress is being saved again to " << backend_->Describe();
        reportedFailure_ = false;
        return;
    }
    // The batch stays pending and every later commit retries it; say so once per run of failures.
    if (!reportedFailure_) {
        std::string reason = backend_->LastError();
        engine::ReportLine() << "quartet: progress is not being saved: cannot write " << backend_->Describe()
                             << (reason.empty() ? "" : " (" + reason + ")") << "; playing on from memory";
        reportedFailure_ = true;
    }
}

void PrefStore::Flush() {
    Commit();
    if (!reportedFailure_) backend_->Checkpoint();
}

}  // namespace engine
