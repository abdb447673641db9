// Requests to the page's own origin through the browser's fetch.
#include "platform/web/FetchHttpClient.h"

#include <emscripten.h>

#include <cstdlib>

namespace engine::web {

namespace {

constexpr int kTimeoutMs = 10000;

// Starts a fetch; its answer waits in Module.quartetFetches.answered until taken. `path` begins
// with "/" and is taken relative to the page's folder.
// clang-format off
EM_JS(void, quartet_fetch_start, (int id, const char* method, const char* path, const char* body, int timeoutMs), {
    const fetches = Module.quartetFetches || (Module.quartetFetches = {answered: [], sent: []});
    const verb = UTF8ToString(method);
    // No regular expressions here: a backslash does not survive EM_JS.
    let where = UTF8ToString(path);
    while (where.charAt(0) === "/") where = where.substring(1);
    const options = {method: verb, cache: "no-store", credentials: "same-origin"};
    if (verb === "POST") {
        options.body = UTF8ToString(body);
        options.headers = {"Content-Type": "application/json"};
    }
    let timer = 0;
    if (typeof AbortController === "function") {
        const abort = new AbortController();
        options.signal = abort.signal;
        timer = setTimeout(function () { abort.abort(); }, timeoutMs);
    }
    fetches.sent.push(verb + " " + where);
    if (fetches.sent.length > 100) fetches.sent.splice(0, 50);
    const answer = function (status, text) {
        clearTimeout(timer);
        fetches.answered.push({id: id, status: status, body: text});
    };
    let url;
    try {
        url = new URL(where, document.baseURI).href;
    } catch (e) {
        return answer(0, "");
    }
    fetch(url, options)
        .then(function (response) {
            return response.text().then(function (text) { answer(response.status, text); });
        })
        .catch(function () { answer(0, ""); });
});
// Takes the oldest answer: its id and status into `idAndStatus`, its body as a malloc'd UTF-8
// copy (freed by the caller); 0 when none waits.
EM_JS(char*, quartet_fetch_take, (int* idAndStatus), {
    const fetches = Module.quartetFetches;
    const next = fetches && fetches.answered.shift();
    if (!next) return 0;
    HEAP32[idAndStatus >> 2] = next.id;
    HEAP32[(idAndStatus >> 2) + 1] = next.status;
    const size = lengthBytesUTF8(next.body) + 1;
    const out = _malloc(size);
    stringToUTF8(next.body, out, size);
    return out;
});
// clang-format on

}  // namespace

void FetchHttpClient::Send(HttpRequest request, Done done) {
    const int id = nextId_++;
    waiting_.emplace(id, std::move(done));
    quartet_fetch_start(id, request.method.c_str(), request.path.c_str(), request.body.c_str(), kTimeoutMs);
}

void FetchHttpClient::Poll() {
    int idAndStatus[2] = {0, 0};
    while (char* body = quartet_fetch_take(idAndStatus)) {
        HttpAnswer answer{idAndStatus[1], body};
        std::free(body);
        const auto it = waiting_.find(idAndStatus[0]);
        if (it == waiting_.end()) continue;
        Done done = std::move(it->second);
        waiting_.erase(it);
        if (done) done(answer);
    }
}

}  // namespace engine::web
