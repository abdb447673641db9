// The outbox to the studio's server, kept in the store.
#include "state/ServerUplink.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/App.h"
#include "platform/Diagnostics.h"
#include "platform/Format.h"
#include "platform/PrefStore.h"
#include "state/StoredKeys.h"

namespace quartet {

namespace {

using nlohmann::json;

// Waits are in the units of the injected clock. Failed doubles the first one per failure up to the
// longest, before its random shake.
constexpr double kFirstWait = 3;
constexpr double kLongestWait = 30 * 60;
constexpr double kBatchEvery = 5;
constexpr std::size_t kMostPerBatch = 300;
// Events kept while the server cannot be reached; the oldest go first past it, so a game played
// offline for months never fills the store.
constexpr std::size_t kMostWaitingEvents = 5000;

// Zeros in front make the store's key order match the numeric order; without them "10" would sort
// before "9". 42 at width 6 gives "000042", and a number wider than that is not cut.
std::string Padded(long long number, std::size_t width) {
    std::string text = engine::FormatInt(number);
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

// The names the server's schema and report use for the game's four reports.
std::string SchemaName(const std::string& event) {
    if (event == "level_started") return "LevelStarted";
    if (event == "level_failed") return "LevelFailed";
    if (event == "level_completed") return "LevelCompleted";
    return event;
}

// A per-app pointer that does not own the uplink; it is null until Use sets it.
struct UplinkSlot {
    ServerUplink* uplink = nullptr;
};

std::string RandomHex(std::size_t digits) {
    std::random_device device;
    std::string text;
    static constexpr char kHex[] = "0123456789abcdef";
    while (text.size() < digits) {
        // One draw supplies up to eight digits, four bits each, so a 16-digit id takes two draws.
        const unsigned bits = device();
        for (int i = 0; i < 8 && text.size() < digits; ++i) text += kHex[(bits >> (4 * i)) & 0xf];
    }
    return text;
}

}  // namespace

// The session id is drawn anew for each uplink and never stored, while the install id lives in the
// store.
ServerUplink::ServerUplink(engine::HttpClient& http, engine::PrefStore& store, std::function<double()> clock)
    : http_(http),
      store_(store),
      clock_(std::move(clock)),
      jitter_(std::random_device{}()),
      session_(RandomHex(16)) {}

ServerUplink* ServerUplink::Of(engine::App& app) { return app.Static<UplinkSlot>().uplink; }
void ServerUplink::Use(engine::App& app, ServerUplink* uplink) { app.Static<UplinkSlot>().uplink = uplink; }

std::string ServerUplink::InstallId() {
    std::string id = store_.GetString(keys::kInstallId);
    // A missing or damaged id is replaced by a new one, stored before it is returned, so later
    // calls give the same id.
    const bool wellFormed = id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
    if (!wellFormed) {
        id = RandomHex(32);
        store_.SetString(keys::kInstallId, id);
    }
    return id;
}

std::string ServerUplink::PlayerName() { return "PLAYER " + InstallId().substr(0, 4); }

bool ServerUplink::Sharing() const { return store_.GetInt(keys::kSharePlayData, 1) != 0; }

std::vector<std::string> ServerUplink::KeysWith(const std::string& prefix) const {
    std::vector<std::string> found;
    // The store's entries are sorted by key, so those sharing a prefix lie side by side, starting
    // at lower_bound. The names are copied out, which lets callers delete entries while going
    // through the result.
    for (auto it = store_.All().lower_bound(prefix);
         it != store_.All().end() && it->first.rfind(prefix, 0) == 0; ++it)
        found.push_back(it->first);
    return found;
}

// Looks at one entry only, so Tick can ask at each call without building the whole list.
bool ServerUplink::AnyWith(const std::string& prefix) const {
    const auto it = store_.All().lower_bound(prefix);
    return it != store_.All().end() && it->first.rfind(prefix, 0) == 0;
}

int ServerUplink::PendingScores() const {
    return static_cast<int>(KeysWith(keys::kOutboxScorePrefix).size());
}
int ServerUplink::PendingEvents() const {
    return static_cast<int>(KeysWith(keys::kOutboxEventPrefix).size());
}

void ServerUplink::SubmitScore(const std::string& code, const std::string& name, const std::string& date,
                               std::function<void(int)> ranked) {
    const std::string prefix = keys::kOutboxScorePrefix;
    long long next = 0;
    bool waiting = false;
    for (const auto& key : KeysWith(prefix)) {
        const json queued = json::parse(store_.GetString(key), nullptr, false);
        waiting = waiting || (queued.is_object() && queued.value("code", "") == code);
        // One past the highest number queued, so a new score sorts behind the waiting ones: after
        // 000003 and 000007 comes 000008. A key whose tail is no number counts as 0.
        next = std::max<long long>(next, engine::ParseInt(key.substr(prefix.size())).value_or(0) + 1LL);
    }
    // Set before the early return, so submitting a code that is already queued still registers the
    // new callback. It replaces an earlier one for that code; an empty callback leaves the earlier
    // one in place.
    if (ranked) waitingForRank_[code] = std::move(ranked);
    if (waiting) return;
    store_.SetString(keys::kOutboxScorePrefix + Padded(next, 6),
                     json{{"code", code}, {"name", name}, {"date", date}}.dump());
}

std::optional<int> ServerUplink::DailyRank(const std::string& date) const {
    const int rank = store_.GetInt(keys::kDailyRankPrefix + date, 0);
    // 0 is the default for an absent key, so it and anything below it mean that no rank is known.
    if (rank <= 0) return std::nullopt;
    return rank;
}

std::optional<int> ServerUplink::RankOf(const std::string& code) const {
    const auto it = ranks_.find(code);
    if (it == ranks_.end()) return std::nullopt;
    return it->second;
}

void ServerUplink::RecordEvent(const engine::AnalyticsEvent& event) {
    if (!Sharing()) return;
    // The counter lives in the store, so numbering goes on across launches.
    const long long sequence = store_.GetInt(keys::kAnalyticsSequence, 0) + 1LL;
    store_.SetInt(keys::kAnalyticsSequence, static_cast<int>(sequence));
    json line = {{"version", 1},
                 {"time", engine::UtcNow()},
                 {"install", InstallId()},
                 {"session", session_},
                 {"sequence", sequence},
                 {"event", SchemaName(event.event)},
                 {"level", std::max(0, event.level)}};
    // Negative counts are left out of the line. A count named like one of the fields above would
    // overwrite it, so the names must stay apart.
    for (const auto& [field, value] : event.counts)
        if (value >= 0) line[field] = value;
    if (!event.reason.empty()) line["reason"] = event.reason;
    store_.SetString(keys::kOutboxEventPrefix + Padded(sequence, 10), line.dump());
    const auto waiting = KeysWith(keys::kOutboxEventPrefix);
    // The limit is added to `i` because subtracting it from a smaller unsigned size would wrap
    // round. Keys are in sequence order, so with 5002 waiting the two oldest go.
    for (std::size_t i = 0; i + kMostWaitingEvents < waiting.size(); ++i) store_.DeleteKey(waiting[i]);
}

void ServerUplink::RequestTop(const std::string& date, int count,
                              std::function<void(std::optional<std::vector<LeaderboardRow>>)> done) {
    http_.Send(
        {"GET", "/v1/daily/" + date + "?top=" + engine::FormatInt(count), ""},
        [done = std::move(done)](const engine::HttpAnswer& answer) {
            // Parsing without exceptions turns bad text into a value that is not an object, so it
            // ends in nullopt like a failed status. An empty list of rows is a valid answer and
            // differs from nullopt.
            const json body = json::parse(answer.body, nullptr, false);
            if (answer.status != 200 || !body.is_object() || !body.contains("top") || !body["top"].is_array())
                return done(std::nullopt);
            std::vector<LeaderboardRow> rows;
            for (const auto& row : body["top"]) {
                if (!row.is_object()) continue;
                rows.push_back({row.value("rank", 0), row.value("name", ""), row.value("score", 0LL),
                                row.value("swipes", 0)});
            }
            done(rows);
        });
}

void ServerUplink::Failed(Backoff& backoff) {
    // Waits run 3, 6, 12 and so on; the tenth failure gives 1536, the eleventh is cut from 3072 to
    // 1800. Capping the exponent at 20 keeps the shift in range however long the failures go on.
    const double wait =
        std::min(kLongestWait, kFirstWait * static_cast<double>(1LL << std::min(backoff.failures, 20)));
    ++backoff.failures;
    // The random factor spreads clients that failed together, so they do not all return at once.
    // It applies after the cap, so the real wait can reach 2700.
    std::uniform_real_distribution<double> shake(0.5, 1.5);
    backoff.nextTry = clock_() + wait * shake(jitter_);
}

void ServerUplink::Tick() {
    // Polled before the checks, so an answer handled here can clear its flag and let the next
    // request leave in the same tick. Scores and events have separate flags and backoffs, so
    // trouble with one does not hold up the other.
    http_.Poll();
    const double now = clock_();
    if (!scoreInFlight_ && now >= scores_.nextTry && AnyWith(keys::kOutboxScorePrefix)) SendScore();
    if (!eventsInFlight_ && now >= events_.nextTry && now - lastBatch_ >= kBatchEvery &&
        AnyWith(keys::kOutboxEventPrefix))
        SendEvents();
}

void ServerUplink::SendScore() {
    // Needs a queued score, which Tick has checked; front is the lowest number, the oldest. Scores
    // go one at a time.
    const std::string key = KeysWith(keys::kOutboxScorePrefix).front();
    const json queued = json::parse(store_.GetString(key), nullptr, false);
    // An entry that does not parse is sent with empty fields instead of being skipped, so a final
    // answer still removes it and it cannot block the queue.
    const std::string code = queued.is_object() ? queued.value("code", "") : "";
    const std::string date = queued.is_object() ? queued.value("date", "") : "";
    const std::string body =
        json{{"code", code}, {"name", queued.is_object() ? queued.value("name", "") : ""}}.dump();
    // Set before Send, so that a callback run inside Send would not have its reset overwritten.
    scoreInFlight_ = true;
    // The callback uses `this`, so the uplink must outlive the request.
    http_.Send({"POST", "/v1/scores", body}, [this, key, code, date](const engine::HttpAnswer& answer) {
        scoreInFlight_ = false;
        // For these statuses the entry stays in the store and is tried again after the backoff.
        // Every other status is final.
        if (answer.status == 0 || answer.status == 429 || answer.status >= 500) return Failed(scores_);
        scores_ = {};
        // Deleted before the reply is examined, so accepted and refused scores both leave the
        // queue.
        store_.DeleteKey(key);
        const json reply = json::parse(answer.body, nullptr, false);
        if (answer.status != 200 || !reply.is_object() || !reply.contains("rank") ||
            !reply["rank"].is_number_integer()) {
            // The server will never take it (a code it cannot verify): it goes, with a word why.
            engine::ReportLine() << "quartet: the score server refused a result (" << answer.status
                                 << "): " << (reply.is_object() ? reply.value("error", "") : "");
            return;
        }
        ranks_[code] = reply["rank"].get<int>();
        if (!date.empty()) {
            const std::string rankKey = keys::kDailyRankPrefix + date;
            const int best = store_.GetInt(rankKey, 0);
            // The store keeps the day's best rank, which is the lowest number: a stored 5 survives
            // a reply of 8, while ranks_ holds 8 for this code.
            if (best <= 0 || ranks_[code] < best) store_.SetInt(rankKey, ranks_[code]);
        }
        if (auto waiting = waitingForRank_.find(code); waiting != waitingForRank_.end()) {
            // Moved out and erased before the call, so the callback may submit the same code again
            // without having its new entry erased.
            auto ranked = std::move(waiting->second);
            waitingForRank_.erase(waiting);
            ranked(ranks_[code]);
        }
    });
}

void ServerUplink::SendEvents() {
    auto keys = KeysWith(keys::kOutboxEventPrefix);
    // Keeps the oldest; the rest stay stored for a later batch.
    if (keys.size() > kMostPerBatch) keys.resize(kMostPerBatch);
    json batch = {{"events", json::array()}};
    for (const auto& key : keys) {
        json event = json::parse(store_.GetString(key), nullptr, false);
        // An unreadable line is left out of the batch, but its key stays in `keys` and is deleted
        // with the others.
        if (event.is_object()) batch["events"].push_back(std::move(event));
    }
    eventsInFlight_ = true;
    // The pause between batches counts from the sending, not from the answer.
    lastBatch_ = clock_();
    http_.Send({"POST", "/v1/events", batch.dump()}, [this, keys](const engine::HttpAnswer& answer) {
        eventsInFlight_ = false;
        if (answer.status == 0 || answer.status == 429 || answer.status >= 500) return Failed(events_);
        events_ = {};
        if (answer.status != 200)
            engine::ReportLine() << "quartet: the score server refused a batch of " << keys.size()
                                 << " analytics events (" << answer.status << ")";
        // Deletes exactly the keys captured at sending, so events recorded meanwhile stay queued.
        // A refused batch goes too, since sending it again would hold up the newer ones.
        for (const auto& key : keys) store_.DeleteKey(key);
    });
}

}  // namespace quartet
