// LocalStoragePrefBackend: the player's preferences in the browser's localStorage, every key under
// one prefix ("quartet/") so the page's other storage is left alone, each value as its text form
// (PrefValueText). The store commits at the end of every frame and flushes when the page is hidden
// or left, like the desktop's SQLite store. A stored value that does not decode is reported in one
// line naming the key and skipped; a full or refused storage makes the write fail, which the
// store reports and retries.
#pragma once

#include <memory>
#include <string>

#include "platform/PrefStore.h"

namespace engine::web {

class LocalStoragePrefBackend final : public PrefBackend {
public:
    static constexpr const char* kPrefix = "quartet/";

    // nullptr when the page may not use localStorage (disabled, or a private mode that refuses it).
    static std::unique_ptr<LocalStoragePrefBackend> Open();

    std::map<std::string, PrefValue> Load() override;
    bool Write(const std::map<std::string, std::optional<PrefValue>>& batch) override;
    std::string Describe() const override { return "the browser's localStorage"; }
    std::string LastError() const override { return lastError_; }

private:
    LocalStoragePrefBackend() = default;
    std::string lastError_;
};

// The store the page plays with: localStorage, or memory with one line on the console when the
// browser refuses storage.
std::unique_ptr<PrefStore> OpenBrowserPrefStore();

}  // namespace engine::web
