// Reading a score submission.
#include "server/ScoreSubmission.h"

#include <nlohmann/json.hpp>

#include "server/PlayerName.h"

namespace quartet::server {

// A failure carries one line meant for the sender; a name CheckPlayerName refuses passes its own
// reason on.
engine::Result<ScoreSubmission> ParseScoreSubmission(const std::string& body) {
    using R = engine::Result<ScoreSubmission>;
    // The false turns exceptions off, so malformed text gives a discarded value that the condition
    // below refuses.
    const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    // Each contains test must precede its lookup: reading an absent key of a const object is
    // undefined.
    if (json.is_discarded() || !json.is_object() || !json.contains("code") || !json["code"].is_string() ||
        !json.contains("name") || !json["name"].is_string())
        return R::Fail("the body must be a JSON object with a \"code\" and a \"name\"");
    auto name = CheckPlayerName(json["name"].get<std::string>());
    if (!name) return R::Fail(name.error());
    return ScoreSubmission{json["code"].get<std::string>(), std::move(*name)};
}

}  // namespace quartet::server
