// The name a player gives with a score, checked before anything is stored: 1 to 20 characters of
// UTF-8 letters, digits, spaces and a few marks, no control or invisible characters, trimmed, so a
// name shows safely in any leaderboard, log line or page.
#pragma once

#include <string>

#include "platform/Result.h"

namespace quartet::server {

inline constexpr int kMostNameCharacters = 20;

// The name as it is stored, or why it is refused.
engine::Result<std::string> CheckPlayerName(const std::string& name);

}  // namespace quartet::server
