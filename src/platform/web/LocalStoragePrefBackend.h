// LocalStoragePrefBackend: the player's preferences in the browser's localStorage, every key under
// one prefix ("quartet/") so the page's other storage is left alone, each value as its text form
// (PrefValueText). The store commits at the end of every frame and flushes when the page is hidden
// or left, like the desktop's SQLite store. A stored value that does not decode is reported in one
// line naming the key and skipped. A batch is written whole or not at all: a full or failing
// storage leaves the stored game as it was, the store retries at the next commit, and the page's
// notice (index.html) says so until a write succeeds. Only the tab that holds the page's writer
// lock writes; another tab plays from what is stored.
#pragma once

#include <memory>
#include <string>

#include "platform/PrefStore.h"

namespace engine::web {

class LocalStoragePrefBackend final : public PrefBackend {
public:
    static constexpr const char* kPrefix = "quartet/";

    // nullptr when the page may not read localStorage (disabled, blocked cookies, a private mode
    // that refuses it); a storage that can be read but not written (full) opens.
    static std::unique_ptr<LocalStoragePrefBackend> Open();

    std::map<std::string, PrefValue> Load() override;
    bool Write(const std::map<std::string, std::optional<PrefValue>>& batch) override;
    std::string Describe() const override { return "the browser's localStorage"; }
    std::string LastError() const override { return lastError_; }

private:
    LocalStoragePrefBackend() = default;
    std::string lastError_;
};

// The store the page plays with: localStorage, or memory with one line on the console and the
// page's notice when the browser refuses storage.
std::unique_ptr<PrefStore> OpenBrowserPrefStore();

}  // namespace engine::web
