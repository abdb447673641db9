// Fuzzes what the score server reads from a client: a score submission's body (and its name), an
// analytics batch, and the code the verifier replays. Each is either refused in one line or read
// into values inside their bounds; nothing may crash, hang or be half-stored.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzCheck.h"
#include "game/RulesOfLevel.h"
#include "game/rules/LevelRules.h"
#include "server/AnalyticsEvent.h"
#include "server/CodeVerifier.h"
#include "server/PlayerName.h"
#include "server/ScoreSubmission.h"

using quartet::fuzz::Check;
using quartet::fuzz::OneLine;

namespace {

const quartet::server::CodeVerifier& Verifier() {
    static const quartet::server::CodeVerifier verifier = [] {
        const auto level = nlohmann::json::parse(
            R"({"boardSize": 4, "difficultyLevels": [{"scoreThreshold": 0, "colorCount": 4, "shapeTypes": [1, 2, 3], )"
            R"("shapePercents": [40, 30, 30]}]})");
        return quartet::server::CodeVerifier(
            {{1, *quartet::rules::RulesOfLevel(level)}, {2, *quartet::rules::RulesOfLevel(level)}});
    }();
    return verifier;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);

    const auto submission = quartet::server::ParseScoreSubmission(body);
    if (submission) {
        Check(quartet::server::CheckPlayerName(submission->name).ok(),
              "a stored name does not pass its own check");
        Check(submission->name.front() != ' ' && submission->name.back() != ' ',
              "a stored name is not trimmed");
        const auto game = Verifier()(submission->code);
        if (game) {
            Check(game->score >= 0 && game->swipes >= 0,
                  "a verified game with a negative score or swipe count");
        } else {
            Check(OneLine(game.error()), "a refused code's reason is not one line: " + game.error());
        }
    } else {
        Check(OneLine(submission.error()), "a refused submission's reason is not one line");
    }

    const auto events = quartet::server::ParseEventBatch(body);
    if (events) {
        Check(events->size() <= static_cast<std::size_t>(quartet::server::kMostEventsPerBatch),
              "an over-long batch");
        for (const auto& event : *events)
            Check(event.install.size() == 32 && event.sequence >= 0 && !event.event.empty(),
                  "an event stored without its schema's fields");
    } else {
        Check(OneLine(events.error()), "a refused batch's reason is not one line");
    }

    // The code as it stands, as a client may send anything there.
    const auto game = Verifier()(body);
    if (!game) Check(OneLine(game.error()), "a refused code's reason is not one line");
    return 0;
}
