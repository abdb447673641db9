// A score submission's body, `{"code": "...", "name": "..."}`, read strictly: both texts present,
// the name checked (PlayerName.h); the code is left to the verifier.
#pragma once

#include <string>

#include "platform/Result.h"

namespace quartet::server {

struct ScoreSubmission {
    std::string code;
    std::string name;  // as it is stored: checked and trimmed
};

engine::Result<ScoreSubmission> ParseScoreSubmission(const std::string& body);

}  // namespace quartet::server
