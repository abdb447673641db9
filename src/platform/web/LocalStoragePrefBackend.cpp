// localStorage access for the preference store. Keys and values cross to JavaScript as JSON, which
// carries any text (quotes, newlines, non-ASCII) both ways.
#include "platform/web/LocalStoragePrefBackend.h"

#include <emscripten.h>

#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>

#include "platform/Diagnostics.h"
#include "platform/PrefValueText.h"

namespace engine::web {

namespace {

// Returns a malloc'd UTF-8 copy of a JavaScript string (freed by the caller).
// clang-format off
EM_JS(char*, quartet_storage_dump, (const char* prefix), {
    const start = UTF8ToString(prefix);
    const pairs = [];
    try {
        for (let i = 0; i < localStorage.length; i++) {
            const key = localStorage.key(i);
            if (key !== null && key.startsWith(start)) pairs.push([key.substring(start.length), localStorage.getItem(key)]);
        }
    } catch (e) {
        return 0;
    }
    const text = JSON.stringify(pairs);
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

// Applies [[key, value or null], ...] whole or not at all; returns 0 or a malloc'd reason. A tab
// that is not the game's writer (another tab plays it, see index.html) writes nothing and says
// nothing: the page already tells the player. What the write met goes to the page's notice.
// clang-format off
EM_JS(char*, quartet_storage_write, (const char* prefix, const char* batch), {
    const page = window.quartetStorage;
    if (page && !page.writer) return 0;
    const start = UTF8ToString(prefix);
    const undo = [];
    try {
        // Plain loops: emscripten 3.1.6's minifier breaks destructuring in for-of.
        const ops = JSON.parse(UTF8ToString(batch));
        for (let i = 0; i < ops.length; i++) {
            const key = start + ops[i][0];
            undo.push([key, localStorage.getItem(key)]);
            if (ops[i][1] === null) localStorage.removeItem(key);
            else localStorage.setItem(key, ops[i][1]);
        }
        if (page) page.report("");
        return 0;
    } catch (e) {
        // What this batch wrote is put back, newest first: each step returns to a state that fit.
        try {
            for (let i = undo.length - 1; i >= 0; i--) {
                if (undo[i][1] === null) localStorage.removeItem(undo[i][0]);
                else localStorage.setItem(undo[i][0], undo[i][1]);
            }
        } catch (ignored) {
        }
        const full = e && (e.name === "QuotaExceededError" || e.name === "NS_ERROR_DOM_QUOTA_REACHED");
        const detail = String(e && e.name ? e.name + ": " + e.message : e);
        if (page) page.report(full ? "full" : "failing", detail);
        // The reason the game's own notice shows: short where it is known.
        const text = full ? "the browser's storage for this page is full" : detail;
        const size = lengthBytesUTF8(text) + 1;
        const out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    }
});
// clang-format on

// Whether the page may use localStorage: 0 when it may not even read it (refused: blocked cookies,
// a private mode), 1 when it can read and write, 2 when it can read but a write fails (full, or
// failing), which the page's notice then shows: the stored game is still read and played.
// clang-format off
EM_JS(int, quartet_storage_usable, (), {
    const page = window.quartetStorage;
    try {
        localStorage.length;
    } catch (e) {
        if (page) page.report("refused");
        return 0;
    }
    try {
        const probe = "quartet-probe";
        localStorage.setItem(probe, "1");
        localStorage.removeItem(probe);
        return 1;
    } catch (e) {
        const full = e && (e.name === "QuotaExceededError" || e.name === "NS_ERROR_DOM_QUOTA_REACHED");
        if (page) page.report(full ? "full" : "failing", String(e && e.name ? e.name + ": " + e.message : e));
        return 2;
    }
});
// clang-format on

std::string TakeString(char* text) {
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

}  // namespace

std::unique_ptr<LocalStoragePrefBackend> LocalStoragePrefBackend::Open() {
    const int usable = quartet_storage_usable();
    if (usable == 0) return nullptr;
    // A full storage still holds the stored game: it is played, and every commit tries again.
    if (usable == 2)
        engine::ReportLine() << "quartet: localStorage cannot be written now; the stored game is played "
                                "and saving is tried again at every move";
    return std::unique_ptr<LocalStoragePrefBackend>(new LocalStoragePrefBackend());
}

std::map<std::string, PrefValue> LocalStoragePrefBackend::Load() {
    std::map<std::string, PrefValue> values;
    char* dump = quartet_storage_dump(kPrefix);
    if (!dump) {
        engine::ReportLine() << "quartet: cannot read localStorage; starting with defaults";
        return values;
    }
    // Lone UTF-16 surrogates (a value edited by hand) come through as invalid UTF-8: no exception.
    auto pairs = nlohmann::json::parse(TakeString(dump), nullptr, false);
    if (!pairs.is_array()) {
        engine::ReportLine()
            << "quartet: the stored preferences in localStorage cannot be read; starting with defaults";
        return values;
    }
    for (const auto& pair : pairs) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) continue;
        const std::string key = pair[0].get<std::string>();
        std::string problem;
        if (auto value = DecodePrefValue(pair[1].get<std::string>(), problem))
            values[key] = std::move(*value);
        else
            engine::ReportLine() << "quartet: stored preference \"" << kPrefix << key << "\" " << problem
                                 << "; using the default";
    }
    return values;
}

bool LocalStoragePrefBackend::Write(const std::map<std::string, std::optional<PrefValue>>& batch) {
    nlohmann::json ops = nlohmann::json::array();
    for (const auto& [key, value] : batch)
        ops.push_back(nlohmann::json::array(
            {key, value ? nlohmann::json(EncodePrefValue(*value)) : nlohmann::json(nullptr)}));
    std::string error = TakeString(quartet_storage_write(
        kPrefix, ops.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str()));
    lastError_ = error;
    return error.empty();
}

std::unique_ptr<PrefStore> OpenBrowserPrefStore() {
    std::unique_ptr<PrefBackend> backend = LocalStoragePrefBackend::Open();
    if (!backend) {
        engine::ReportLine()
            << "quartet: this browser refuses localStorage; the game is kept only until the page closes";
        backend = std::make_unique<MemoryPrefBackend>();
    }
    return std::make_unique<PrefStore>(std::move(backend));
}

}  // namespace engine::web
