// The per-address request allowance.
#include "server/ClientLimiter.h"

#include <algorithm>

namespace quartet::server {

bool ClientLimiter::Allow(const std::string& address, Clock::time_point now) {
    if (perMinute_ <= 0) return true;
    std::lock_guard lock(mutex_);
    ForgetIdle(now);
    auto [it, added] = buckets_.try_emplace(address, Bucket{static_cast<double>(perMinute_), now});
    Bucket& bucket = it->second;
    const double minutes = std::chrono::duration<double>(now - bucket.last).count() / 60.0;
    bucket.tokens = std::min<double>(perMinute_, bucket.tokens + minutes * perMinute_);
    bucket.last = now;
    if (bucket.tokens < 1.0) return false;
    bucket.tokens -= 1.0;
    return true;
}

void ClientLimiter::ForgetIdle(Clock::time_point now) {
    // A bucket idle for a minute is full again, the same as one never made.
    if (now - lastSweep_ < std::chrono::minutes(1)) return;
    lastSweep_ = now;
    std::erase_if(buckets_,
                  [now](const auto& entry) { return now - entry.second.last >= std::chrono::minutes(1); });
}

}  // namespace quartet::server
