// Parking and bringing back the games of the levels.
#include "state/StoredGames.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <variant>
#include <vector>

#include "platform/App.h"
#include "platform/Diagnostics.h"
#include "platform/Format.h"
#include "platform/PrefStore.h"
#include "state/StoredKeys.h"

namespace quartet {
namespace {

// Takes one to nine digits with no leading zero, so the value fits an int and a cell has one
// spelling: "0" and "12" pass, "", "03" and ten digits don't.
bool IsNumber(const std::string& text) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return text.size() == 1 || text[0] != '0';
}

// Whether the cell key "x,y" names a cell of a board of side `size`.
bool OnBoard(const std::string& cellKey, int size) {
    const std::size_t comma = cellKey.find(',');
    // A half that does not parse counts as `size`, which fails the test below, so such a key is
    // off the board.
    const int x = engine::ParseInt(cellKey.substr(0, comma)).value_or(size);
    const int y = engine::ParseInt(cellKey.substr(comma + 1)).value_or(size);
    return x < size && y < size;
}

// The stored value as the line that names it shows it.
std::string Shown(const engine::PrefValue& value) {
    // Text is quoted, so a stored "5" can be told from the number 5 in the report.
    if (const auto* number = std::get_if<std::int64_t>(&value)) return engine::FormatInt(*number);
    return "\"" + std::get<std::string>(value) + "\"";
}

// A counter no play can make (below 0, beyond the largest integer, not a number) starts again from 0.
void MendCounter(const std::string& key) {
    engine::PrefStore& prefs = engine::app().prefs();
    auto it = prefs.All().find(key);
    if (it == prefs.All().end()) return;
    const auto* stored = std::get_if<std::int64_t>(&it->second);
    if (stored && *stored >= 0 && *stored <= std::numeric_limits<int>::max()) return;
    auto line = engine::ReportLine();
    line << "quartet: stored " << key << " is " << Shown(it->second);
    if (stored)
        line << ", outside 0 to " << std::numeric_limits<int>::max();
    else
        line << ", not a number";
    line << "; it starts again from 0";
    // The write comes after the report, which still shows the old value through `it`.
    prefs.SetInt(key, 0);
}

// Writes `value` under `key`, as the kind it is.
void Put(const std::string& key, const engine::PrefValue& value) {
    engine::PrefStore& prefs = engine::app().prefs();
    if (const auto* number = std::get_if<std::int64_t>(&value))
        prefs.SetInt(key, static_cast<int>(*number));
    else
        prefs.SetString(key, std::get<std::string>(value));
}

// A key of the record of the game in progress, parked with its cells.
bool IsRecordKey(const std::string& key) {
    return std::any_of(std::begin(keys::kRecordKeys), std::end(keys::kRecordKeys),
                       [&key](const char* record) { return key == record; });
}

bool IsParkedCounter(const std::string& key) {
    for (const char* counter : keys::kParkedCounters)
        if (key == counter) return true;
    return false;
}

// Parks the game in progress behind `prefix`: its cells on a board of side `size` (any other live
// cell is dropped), its record and its counters; what was parked there before goes.
void ParkLive(const std::string& prefix, int size) {
    engine::PrefStore& prefs = engine::app().prefs();
    // Keys are gathered before anything is written, because the deletes and writes below change
    // the store being walked.
    std::vector<std::string> live, stale;
    for (const auto& entry : prefs.All()) {
        const std::string& key = entry.first;
        // The live test comes first. Stale keys are those an earlier parking left behind `prefix`;
        // "daily/day" also starts with "daily/" but is spared, since EnterDaily and LeaveDaily
        // look after it. The slash that ends a prefix keeps "level 1/" from matching "level 10/".
        if (StoredGames::IsCellKey(key) || IsRecordKey(key))
            live.push_back(key);
        else if (key.rfind(prefix, 0) == 0 && key != keys::kParkedDay)
            stale.push_back(key);
    }
    // Stale keys must go before the new ones are written: both can have the same name, and
    // deleting later would lose the game just parked.
    for (const std::string& key : stale) prefs.DeleteKey(key);
    for (const std::string& key : live) {
        const engine::PrefValue value = prefs.All().at(key);
        // With prefix "level 2/" and size 4, text under "3,2" moves to "level 2/3,2", while "4,0"
        // is off the board and is dropped. Empty cells are not parked either, but the live key is
        // deleted in each case.
        if (IsRecordKey(key))
            Put(prefix + key, value);
        else if (const auto* text = std::get_if<std::string>(&value);
                 text && OnBoard(key, size) && !text->empty())
            prefs.SetString(prefix + key, *text);
        prefs.DeleteKey(key);
    }
    // A missing counter is parked as 0. The live counters stay as they are here; BringBack resets
    // them.
    for (const char* counter : keys::kParkedCounters)
        prefs.SetInt(prefix + counter, prefs.GetInt(counter, 0));
}

// Makes the game parked behind `prefix` the game in progress, or a fresh one when none is.
void BringBack(const std::string& prefix) {
    engine::PrefStore& prefs = engine::app().prefs();
    std::vector<std::string> parked;
    for (const auto& entry : prefs.All())
        if (entry.first.rfind(prefix, 0) == 0 && entry.first != keys::kParkedDay)
            parked.push_back(entry.first);
    // Zeroing first is what makes a fresh game when nothing is parked, and keeps the previous
    // game's best and stars from passing to this one. Live cells are not cleared here, so ParkLive
    // has to run before.
    for (const char* counter : keys::kParkedCounters) prefs.SetInt(counter, 0);
    for (const std::string& key : parked) {
        const std::string inner = key.substr(prefix.size());
        if (StoredGames::IsCellKey(inner))
            prefs.SetString(inner, prefs.GetString(key));
        else if (IsRecordKey(inner))
            Put(inner, prefs.All().at(key));
        else if (IsParkedCounter(inner))
            prefs.SetInt(inner, prefs.GetInt(key, 0));
        // The parked copy is used up, so a game is held either live or parked, not both.
        prefs.DeleteKey(key);
    }
}

void DeleteLiveCells() {
    engine::PrefStore& prefs = engine::app().prefs();
    std::vector<std::string> live;
    for (const auto& entry : prefs.All())
        if (StoredGames::IsCellKey(entry.first)) live.push_back(entry.first);
    for (const std::string& key : live) prefs.DeleteKey(key);
}

}  // namespace

std::string StoredGames::ParkedKey(int level, const std::string& key) {
    return keys::ParkedPrefix(level) + key;
}

bool StoredGames::IsCellKey(const std::string& key) {
    const std::size_t comma = key.find(',');
    return comma != std::string::npos && IsNumber(key.substr(0, comma)) && IsNumber(key.substr(comma + 1));
}

// A missing number gives `selected` silently, an unusable one gives it with a report. The stored
// value is not mended here; Switch overwrites it.
int StoredGames::LevelInProgress(int selected) {
    engine::PrefStore& prefs = engine::app().prefs();
    auto it = prefs.All().find(keys::kLevelInProgress);
    if (it == prefs.All().end()) return selected;
    const auto* stored = std::get_if<std::int64_t>(&it->second);
    if (stored && *stored >= 1 && *stored <= std::numeric_limits<int>::max())
        return static_cast<int>(*stored);
    engine::ReportLine() << "quartet: stored " << keys::kLevelInProgress << " is " << Shown(it->second)
                         << ", not a level number; the game in progress is taken as level "
                         << engine::FormatInt(selected) << "'s";
    return selected;
}

int StoredGames::TakeUp(int level) {
    const int inProgress = LevelInProgress(level);
    // The largest integer as board size keeps all cells: a cell key's halves have at most nine
    // digits, so 999999999 is still below it.
    Switch(inProgress, std::numeric_limits<int>::max(), level);
    return inProgress;
}

void StoredGames::MendCounters(const std::string& prefix) {
    if (prefix.empty())
        for (const char* key : keys::kCounters) MendCounter(key);
    else
        for (const char* key : {keys::kScore, keys::kBestScore}) MendCounter(prefix + key);
    engine::PrefStore& prefs = engine::app().prefs();
    // Both values are read after the mending above, so a best that was just reset to 0 is lifted
    // to the score: score 55 with best 0 ends as best 55.
    const int score = prefs.GetInt(prefix + keys::kScore, 0),
              best = prefs.GetInt(prefix + keys::kBestScore, 0);
    if (best >= score) return;
    engine::ReportLine() << "quartet: stored " << prefix << keys::kBestScore << " " << best
                         << " is below its score " << score << "; it is raised to " << score;
    prefs.SetInt(prefix + keys::kBestScore, score);
}

void StoredGames::Switch(int from, int size, int to) {
    engine::PrefStore& prefs = engine::app().prefs();
    prefs.SetInt(keys::kLevelInProgress, to);
    // This comes before the test for equal levels because the live keys hold the daily game, not
    // level `from`'s. Switching from 3 to 3 must still park the daily and bring level 3 back.
    if (DailyInProgress()) {
        LeaveDaily(size, to);
        return;
    }
    if (from == to) return;
    // Another level chosen during a tutorial replay: the game that waited for it is the one parked.
    EndTutorialReplay();
    // Counters are mended while still parked, so BringBack copies values already in range. Parking
    // must come before bringing back, as both use the same live keys.
    MendCounters(keys::ParkedPrefix(to));
    ParkLive(keys::ParkedPrefix(from), size);
    BringBack(keys::ParkedPrefix(to));
}

// Asking can change the store: a value of the wrong kind or outside 0 to the largest integer is
// deleted, so the next call finds no daily game and reports nothing.
std::optional<long long> StoredGames::DailyInProgress() {
    engine::PrefStore& prefs = engine::app().prefs();
    auto it = prefs.All().find(keys::kDailyDay);
    if (it == prefs.All().end()) return std::nullopt;
    const auto* day = std::get_if<std::int64_t>(&it->second);
    if (day && *day >= 0 && *day <= std::numeric_limits<int>::max()) return *day;
    engine::ReportLine() << "quartet: stored " << keys::kDailyDay << " is " << Shown(it->second)
                         << ", not a day; the daily game is left";
    prefs.DeleteKey(keys::kDailyDay);
    return std::nullopt;
}

void StoredGames::EnterDaily(long long day, int from, int size) {
    engine::PrefStore& prefs = engine::app().prefs();
    EndTutorialReplay();
    if (const std::optional<long long> playing = DailyInProgress()) {
        if (*playing == day) return;
        // Another day's daily game in progress gives way to this day's: its result is kept.
        ParkLive(keys::kDailyPrefix, size);
    } else {
        ParkLive(keys::ParkedPrefix(from), size);
    }
    // A missing day reads as -1, which matches no valid day. "daily/day" is deleted on entry, so
    // when day 100 gives way to day 101 the game parked just above is normally cleared here and
    // 101 starts fresh.
    if (prefs.GetInt(keys::kParkedDay, -1) != day) {
        // What waits there is another day's board: it is not played again.
        std::vector<std::string> old;
        // "daily result/" and "daily code/" keys do not start with "daily/", so past results and
        // replay codes survive.
        for (const auto& entry : prefs.All())
            if (entry.first.rfind(keys::kDailyPrefix, 0) == 0) old.push_back(entry.first);
        for (const std::string& key : old) prefs.DeleteKey(key);
    }
    MendCounters(keys::kDailyPrefix);
    BringBack(keys::kDailyPrefix);
    // BringBack skips this key, so it is removed here; from now on the live day key alone says
    // which day is played.
    prefs.DeleteKey(keys::kParkedDay);
    prefs.SetInt(keys::kDailyDay, static_cast<int>(day));
}

void StoredGames::LeaveDaily(int size, int to) {
    engine::PrefStore& prefs = engine::app().prefs();
    const std::optional<long long> day = DailyInProgress();
    if (!day) return;
    ParkLive(keys::kDailyPrefix, size);
    // The day is kept beside the parked board, so EnterDaily can bring it back on the same day and
    // discard it on another.
    prefs.SetInt(keys::kParkedDay, static_cast<int>(*day));
    prefs.DeleteKey(keys::kDailyDay);
    MendCounters(keys::ParkedPrefix(to));
    BringBack(keys::ParkedPrefix(to));
    prefs.SetInt(keys::kLevelInProgress, to);
}

int StoredGames::BestOf(int level, int inProgress) { return CounterOf(level, inProgress, keys::kBestScore); }

// During a daily game the live counters are the daily's, so even the level in progress is read
// from its parked keys.
int StoredGames::CounterOf(int level, int inProgress, const char* key) {
    engine::PrefStore& prefs = engine::app().prefs();
    return level == inProgress && !DailyInProgress() ? prefs.GetInt(key, 0)
                                                     : prefs.GetInt(ParkedKey(level, key), 0);
}

void StoredGames::ParkForTutorial() {
    engine::PrefStore& prefs = engine::app().prefs();
    const std::string parked = keys::kTutorialPrefix;
    // On a second call the live keys hold the tutorial's play, so copying again would overwrite
    // the waiting game. Only the clearing below is repeated.
    if (!TutorialReplaying()) {
        std::vector<std::pair<std::string, engine::PrefValue>> game;
        for (const auto& [key, value] : prefs.All())
            if (IsCellKey(key) || IsRecordKey(key) || key == keys::kNewHighScore || IsParkedCounter(key))
                game.emplace_back(key, value);
        for (const auto& [key, value] : game) Put(parked + key, value);
        // The marker of a replay: the score is always parked.
        prefs.SetInt(parked + keys::kScore, prefs.GetInt(keys::kScore, 0));
        prefs.SetInt(parked + keys::kBestScore, prefs.GetInt(keys::kBestScore, 0));
    }
    // The live best, stars and high-score flag are not cleared, only copied above.
    DeleteLiveCells();
    // The tutorial's moves, chains and record are no part of the game that waits.
    for (const char* key : keys::kPerGame) prefs.DeleteKey(key);
    for (const char* key : keys::kRecordKeys) prefs.DeleteKey(key);
    prefs.SetInt(keys::kScore, 0);
}

// The parked score's presence is the flag, not its value, so a waiting game with score 0 counts
// too.
bool StoredGames::TutorialReplaying() {
    return engine::app().prefs().HasKey(std::string(keys::kTutorialPrefix) + keys::kScore);
}

void StoredGames::EndTutorialReplay() {
    if (!TutorialReplaying()) return;
    engine::PrefStore& prefs = engine::app().prefs();
    const std::string parked = keys::kTutorialPrefix;
    // The tutorial's keys go before the waiting ones return; otherwise a key the waiting game
    // never had, such as its high-score flag, would keep the tutorial's value.
    DeleteLiveCells();
    prefs.DeleteKey(keys::kNewHighScore);
    for (const char* key : keys::kParkedCounters) prefs.DeleteKey(key);
    for (const char* key : keys::kRecordKeys) prefs.DeleteKey(key);
    std::vector<std::pair<std::string, engine::PrefValue>> waiting;
    for (const auto& [key, value] : prefs.All())
        if (key.rfind(parked, 0) == 0) waiting.emplace_back(key, value);
    for (const auto& [key, value] : waiting) {
        // "before tutorial/3,2" becomes "3,2" again. Once the parked score has moved too,
        // TutorialReplaying turns false.
        Put(key.substr(parked.size()), value);
        prefs.DeleteKey(key);
    }
    prefs.SetInt(keys::kFtueDone, 1);
}

void StoredGames::ClearLiveCells() {
    engine::PrefStore& prefs = engine::app().prefs();
    std::vector<std::string> live;
    for (const auto& entry : prefs.All())
        if (IsCellKey(entry.first)) live.push_back(entry.first);
    // Keys stay with empty text instead of being deleted; ParkLive and HeldCellsOutside treat such
    // cells as holding nothing.
    for (const std::string& key : live) prefs.SetString(key, "");
}

std::vector<std::string> StoredGames::HeldCellsOutside(int size) {
    engine::PrefStore& prefs = engine::app().prefs();
    std::vector<std::string> held;
    // For size 4, "4,1" with text is listed; "3,3", or "4,1" with empty text, is not.
    // DropCellsOutside deletes the empty ones as well.
    for (const auto& entry : prefs.All())
        if (IsCellKey(entry.first) && !OnBoard(entry.first, size) && !prefs.GetString(entry.first).empty())
            held.push_back(entry.first);
    return held;
}

void StoredGames::DropCellsOutside(int size) {
    engine::PrefStore& prefs = engine::app().prefs();
    std::vector<std::string> outside;
    for (const auto& entry : prefs.All())
        if (IsCellKey(entry.first) && !OnBoard(entry.first, size)) outside.push_back(entry.first);
    for (const std::string& key : outside) prefs.DeleteKey(key);
}

}  // namespace quartet
