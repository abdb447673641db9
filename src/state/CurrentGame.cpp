// Stored counters and switches, their texts, and the short coin format.
#include "state/CurrentGame.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/App.h"
#include "platform/Format.h"
#include "state/CounterTexts.h"
#include "state/StoredKeys.h"

namespace quartet {
namespace {

// The default travels as 1 or 0 in the same form as a stored switch. Only a stored 1 reads as
// true; any other number is false.
bool GetBool(const char* key, bool def) { return engine::app().prefs().GetInt(key, def ? 1 : 0) == 1; }
void SetBool(const char* key, bool value) { engine::app().prefs().SetInt(key, value ? 1 : 0); }

// Adds one to a string of decimal digits.
std::string Increment(std::string digits) {
    // Walks from the last digit while carrying: "129" becomes "130". When every digit was 9 the
    // loop runs out, and the leading 1 is added after it, so "99" becomes "100".
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    return "1" + digits;
}

// Tells the display a counter's new text; true when it showed that text already.
bool Show(Counter counter, std::string text) {
    CounterShown shown{counter, std::move(text)};
    // The event passes `shown` by reference so that the display can set wasShown. With nobody
    // listening it stays false, which callers read as a new text.
    CounterTexts::Shown().Raise(shown);
    return shown.wasShown;
}

}  // namespace

int CurrentGame::score() { return engine::app().prefs().GetInt(keys::kScore, 0); }

void CurrentGame::SetScore(int value) {
    engine::app().prefs().SetInt(keys::kScore, value);
    Show(Counter::Score, engine::FormatInt(value));
}

int CurrentGame::bestScore() { return engine::app().prefs().GetInt(keys::kBestScore, 0); }

void CurrentGame::SetBestScore(int value) {
    // The text is sent in every case, before the decision about the store. The write is skipped
    // only when the display reports a match and the stored best is not 0, so a first best is
    // stored even if its text is already on screen.
    if (Show(Counter::Best, engine::FormatInt(value)) && bestScore() != 0) return;
    engine::app().prefs().SetInt(keys::kBestScore, value);
}

int CurrentGame::money() { return engine::app().prefs().GetInt(keys::kMoney, 0); }

void CurrentGame::SetMoney(int value) {
    engine::app().prefs().SetInt(keys::kMoney, value);
    Show(Counter::Money, ShortMoney(value));
}

void CurrentGame::AddMoney(int coins) {
    // Summed in 64 bits because two ints can overflow an int. The clamp also holds the purse at 0
    // when negative `coins` exceed what it has.
    const long long sum = static_cast<long long>(money()) + coins;
    SetMoney(static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max())));
}

bool CurrentGame::NewHighScore() { return GetBool(keys::kNewHighScore, true); }
void CurrentGame::SetNewHighScore(bool value) { SetBool(keys::kNewHighScore, value); }
bool CurrentGame::gamePaused() { return GetBool(keys::kGamePaused, false); }
void CurrentGame::SetGamePaused(bool value) { SetBool(keys::kGamePaused, value); }
bool CurrentGame::vibrate() { return GetBool(keys::kVibrate, true); }

void CurrentGame::SetVibrate(bool value) {
    // Switches the device as well as the stored value, so the choice acts at once.
    engine::app().haptics().SetEnabled(value);
    SetBool(keys::kVibrate, value);
}

bool CurrentGame::SoundFx() { return GetBool(keys::kSoundFx, true); }

void CurrentGame::SetSoundFx(bool value) {
    engine::app().audio().SetListenerVolume(value ? 1.0f : 0.0f);
    SetBool(keys::kSoundFx, value);
}

bool CurrentGame::ShowSymbols() { return GetBool(keys::kShowSymbols, false); }
void CurrentGame::SetShowSymbols(bool value) { SetBool(keys::kShowSymbols, value); }

namespace {
struct MotionDefault {
    bool reduced = false;
};
}  // namespace

bool CurrentGame::ReducedMotion() {
    // The platform's wish is only the fallback for an absent key, so a stored choice wins
    // whichever way it went.
    return GetBool(keys::kReducedMotion, engine::app().Static<MotionDefault>().reduced);
}
void CurrentGame::SetReducedMotion(bool value) { SetBool(keys::kReducedMotion, value); }
void CurrentGame::SetReducedMotionDefault(bool value) {
    // Kept in the app's memory and not in the store, where it would look like a choice made by the
    // player.
    engine::app().Static<MotionDefault>().reduced = value;
}

bool CurrentGame::SharePlayData() { return GetBool(keys::kSharePlayData, true); }
void CurrentGame::SetSharePlayData(bool value) { SetBool(keys::kSharePlayData, value); }

std::string CurrentGame::ShortMoney(double _value) {
    // Written as a negated >= so that NaN is caught too: comparisons with NaN are false. Infinity
    // is refused here because it has no digits for the steps below.
    if (!(_value >= 0) || !std::isfinite(_value)) return "0";
    std::size_t unit = 0;
    // Stops at the last suffix, so no value can index past the list.
    while (_value >= 1000 && unit + 1 < Units.size()) {
        // Each division moves one suffix on: 1234567 becomes 1234.567, then 1.234567 with unit 2,
        // and ends as "1.2M". 999 never enters the loop.
        _value /= 1000;
        ++unit;
    }
    // Round on the shortest decimal form of the value, so 1.25 rounds up as written.
    std::string fixed = engine::FormatDoubleFixed(_value);
    // Without a dot, `whole` takes the entire text, since substr accepts npos as its length, and
    // the fraction stays empty.
    std::size_t dot = fixed.find('.');
    std::string whole = fixed.substr(0, dot);
    std::string fraction = dot == std::string::npos ? "" : fixed.substr(dot + 1);
    int tenth = fraction.empty() ? 0 : fraction[0] - '0';
    // Only the second decimal decides the rounding. The increment sits last in the condition, so
    // it runs only when rounding up. For 1960 the text 1.96 lifts the tenth from 9 to 10, which
    // resets it to 0 and carries into the whole part: "2K".
    if (fraction.size() > 1 && fraction[1] >= '5' && ++tenth == 10) {
        tenth = 0;
        whole = Increment(whole);
    }
    std::string out = whole;
    // A zero tenth is dropped, so 2000 reads "2K" and not "2.0K".
    if (tenth != 0) out += "." + std::string(1, static_cast<char>('0' + tenth));
    return out + Units[unit];
}

void CurrentGame::AnimateScore(int newValue) {
    engine::app().prefs().SetInt(keys::kScore, newValue);
    CounterTexts::Counted().Raise({Counter::Score, newValue});
}

void CurrentGame::ShowScoreText(int value) { Show(Counter::Score, engine::FormatInt(value)); }

void CurrentGame::CountScoreText(int to) { CounterTexts::Counted().Raise({Counter::Score, to}); }

void CurrentGame::CountBestText(int to) { CounterTexts::Counted().Raise({Counter::Best, to}); }

void CurrentGame::AnimateHighScore(int newValue) {
    // Unlike SetBestScore, this stores without asking what the text shows.
    engine::app().prefs().SetInt(keys::kBestScore, newValue);
    CounterTexts::Counted().Raise({Counter::Best, newValue});
}

}  // namespace quartet
