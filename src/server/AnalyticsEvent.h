// The analytics events a game sends, in one schema: version, UTC time, a random install id kept in
// the player's store, a session id, a sequence number (so a batch sent twice is counted once), the
// event, the level, and per event its own fields (score, swipes, seconds, stars, reason).
#pragma once

#include <string>
#include <vector>

#include "platform/Result.h"
#include "server/ScoreStore.h"

namespace quartet::server {

inline constexpr int kEventSchemaVersion = 1;
inline constexpr int kMostEventsPerBatch = 500;

// Reads a batch, `{"events": [ {...}, ... ]}`: every event checked, or the first one that is wrong
// named with why (nothing of a batch is stored unless all of it is right).
engine::Result<std::vector<StoredEvent>> ParseEventBatch(const std::string& body);

}  // namespace quartet::server
