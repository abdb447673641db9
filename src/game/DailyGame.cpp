// The daily game's day, results and streak.
#include "game/DailyGame.h"

#include <algorithm>
#include <chrono>

#include "game/DailyShareText.h"
#include "game/GameConfig.h"
#include "game/GameReplayRecord.h"
#include "game/Level.h"
#include "game/rules/DailyBoard.h"
#include "platform/App.h"
#include "platform/Format.h"
#include "platform/PrefStore.h"
#include "state/ServerUplink.h"
#include "state/StoredGames.h"
#include "state/StoredKeys.h"

namespace quartet {

namespace {

struct DailyDate {
    std::optional<long long> day;
};

}  // namespace

long long DailyGame::Today() {
    if (const std::optional<long long> set = engine::app().Static<DailyDate>().day) return *set;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return rules::DayOfUnixTime(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

void DailyGame::SetDate(std::optional<long long> day) { engine::app().Static<DailyDate>().day = day; }

std::optional<long long> DailyGame::InProgress() { return StoredGames::DailyInProgress(); }

std::optional<int> DailyGame::ResultOf(long long day) {
    engine::PrefStore& prefs = engine::app().prefs();
    const std::string key = keys::DailyResultKey(day);
    if (!prefs.HasKey(key)) return std::nullopt;
    return prefs.GetInt(key, 0);
}

std::vector<long long> DailyGame::DaysWithResults() {
    std::vector<long long> days;
    const std::string prefix = keys::kDailyResultPrefix;
    for (const auto& entry : engine::app().prefs().All())
        if (entry.first.rfind(prefix, 0) == 0)
            if (std::optional<int> day = engine::ParseInt(entry.first.substr(prefix.size()));
                day && *day >= 0)
                days.push_back(*day);
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

bool DailyGame::Practice() {
    const std::optional<long long> day = InProgress();
    return day && ResultOf(*day);
}

void DailyGame::GameEnded(int score, const std::optional<std::string>& replayCode) {
    const std::optional<long long> day = InProgress();
    if (!day || ResultOf(*day)) return;
    engine::PrefStore& prefs = engine::app().prefs();
    prefs.SetInt(keys::DailyResultKey(*day), score);
    if (!replayCode) return;
    prefs.SetString(keys::DailyCodeKey(*day), *replayCode);
    // The day's one ranked game goes to the studio's leaderboard, through the outbox: it is
    // committed with this frame, with the result, so a quit or a dead network loses nothing.
    // Practice games stay at home: the day's board is the same for every game that day, so a
    // rehearsed second game would be no fair comparison.
    if (ServerUplink* uplink = ServerUplink::Of(engine::app()))
        uplink->SubmitScore(*replayCode, uplink->PlayerName(), rules::DateOf(*day));
}

bool DailyGame::OnScreenIsDaysResult() {
    const std::optional<long long> day = InProgress();
    if (!day) return false;
    if (!ResultOf(*day)) return false;
    // A game without a record has no code, and neither has the result it made.
    return engine::app().prefs().GetString(keys::DailyCodeKey(*day), "") ==
           GameReplayRecord::CodeOfGameOnScreen().value_or("");
}

std::optional<std::string> DailyGame::ShareText() {
    const std::optional<long long> day = InProgress();
    if (!day) return std::nullopt;
    std::optional<GameReplayRecord::Replayed> game = GameReplayRecord::ReplayGameOnScreen();
    if (!game) return std::nullopt;
    DailyShare share;
    share.day = *day;
    share.code = rules::EncodeReplay(game->replay);
    share.practice = !OnScreenIsDaysResult();
    share.score = game->outcome.board.score;
    share.swipes = static_cast<int>(game->replay.swipes.size());
    share.longestChain = game->outcome.longestChain;
    share.board = std::move(game->outcome.board);
    return DailyShareText(share, Level::GameConfig().colors);
}

Streak StreakOf(const std::vector<long long>& days, long long today) {
    Streak streak;
    int run = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (days[i] > today) break;
        run = i > 0 && days[i] == days[i - 1] + 1 ? run + 1 : 1;
        streak.longest = std::max(streak.longest, run);
        // A run still counts while its last day is today or yesterday: today's game may yet come.
        if (days[i] == today || days[i] == today - 1) streak.current = run;
    }
    return streak;
}

}  // namespace quartet
