// The window's transport to the studio's server: one thread of its own makes the requests in turn
// with cpp-httplib (short timeouts, so a dead network costs the thread seconds, never a frame) and
// hands the answers back through Poll.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/HttpClient.h"

namespace engine::sdl {

class ThreadedHttpClient : public HttpClient {
public:
    // `server`: "http://host:port" (or https://).
    explicit ThreadedHttpClient(std::string server);
    ~ThreadedHttpClient() override;

    void Send(HttpRequest request, Done done) override;
    void Poll() override;

private:
    void Work();

    std::string server_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<HttpRequest, Done>> queued_;
    std::vector<std::pair<HttpAnswer, Done>> answered_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine::sdl
