// Requests to the studio's server on a thread of their own.
#include "platform/sdl/ThreadedHttpClient.h"

#include <httplib.h>

namespace engine::sdl {

// Send queues a request, the worker thread in Work takes them one by one and stores each answer,
// and Poll runs the callbacks on its caller's thread. One mutex guards both queues and the stop
// flag. worker_ is declared last, so all it uses exists before it starts.
ThreadedHttpClient::ThreadedHttpClient(std::string server)
    : server_(std::move(server)), worker_([this] { Work(); }) {}

// Waits for a request in progress; queued ones are dropped without their callbacks.
ThreadedHttpClient::~ThreadedHttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void ThreadedHttpClient::Send(HttpRequest request, Done done) {
    {
        std::lock_guard lock(mutex_);
        queued_.emplace_back(std::move(request), std::move(done));
    }
    wake_.notify_one();
}

void ThreadedHttpClient::Poll() {
    std::vector<std::pair<HttpAnswer, Done>> answered;
    {
        std::lock_guard lock(mutex_);
        answered.swap(answered_);
    }
    // Called without the lock, so a callback may itself call Send.
    for (auto& [answer, done] : answered) done(answer);
}

void ThreadedHttpClient::Work() {
    httplib::Client client(server_);
    client.set_connection_timeout(3);
    client.set_read_timeout(10);
    client.set_write_timeout(10);
    for (;;) {
        std::pair<HttpRequest, Done> next;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
            if (stopping_) return;
            next = std::move(queued_.front());
            queued_.pop_front();
        }
        const HttpRequest& request = next.first;
        auto result = request.method == "POST"
                          ? client.Post(request.path.c_str(), request.body, "application/json")
                          : client.Get(request.path.c_str());
        HttpAnswer answer;
        // Without a response the answer keeps its default values, and its callback still runs.
        if (result) answer = {result->status, result->body};
        std::lock_guard lock(mutex_);
        answered_.emplace_back(std::move(answer), std::move(next.second));
    }
}

}  // namespace engine::sdl
