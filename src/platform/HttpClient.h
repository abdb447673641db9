// Requests to the studio's server that never hold up a frame: Send queues one, the backend's
// transport runs it off the frame thread (the window's on a thread of its own, the page's through
// fetch), and the answer comes back through Poll on the frame thread. A request that gets no answer
// (offline, refused, timed out) is answered with status 0.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct HttpAnswer {
    int status = 0;  // 0: no answer
    std::string body;
};

struct HttpRequest {
    std::string method;  // "GET" or "POST"
    std::string path;    // "/v1/scores"
    std::string body;    // JSON, for a POST
};

class HttpClient {
public:
    using Done = std::function<void(const HttpAnswer&)>;
    virtual ~HttpClient() = default;
    virtual void Send(HttpRequest request, Done done) = 0;
    // Runs the `done` of every request answered since the last call, on the caller's thread.
    virtual void Poll() = 0;
};

// For tests and headless runs: keeps each request and answers it at the next Poll with what
// `answer` says (no answer when it is empty: offline).
class ScriptedHttpClient : public HttpClient {
public:
    std::function<HttpAnswer(const HttpRequest&)> answer;
    std::vector<HttpRequest> sent;

    void Send(HttpRequest request, Done done) override {
        sent.push_back(request);
        waiting_.push_back({std::move(request), std::move(done)});
    }
    void Poll() override {
        auto answering = std::move(waiting_);
        waiting_.clear();
        for (auto& [request, done] : answering) done(answer ? answer(request) : HttpAnswer{});
    }

private:
    std::deque<std::pair<HttpRequest, Done>> waiting_;
};

}  // namespace engine
