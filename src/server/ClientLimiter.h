// How many requests each client address may make: a bucket per address that holds a minute's
// allowance and refills continuously, so a burst is allowed up to the limit and a steady client at
// the limit is never refused. Addresses not heard from for a while are forgotten, so the table
// stays small whatever addresses arrive.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace quartet::server {

class ClientLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit ClientLimiter(int perMinute) : perMinute_(perMinute) {}

    // Whether `address` may make one more request now (and counts it if so). A limit of 0 or less
    // allows everything.
    bool Allow(const std::string& address, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens;
        Clock::time_point last;
    };
    void ForgetIdle(Clock::time_point now);

    int perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    Clock::time_point lastSweep_{};
};

}  // namespace quartet::server
