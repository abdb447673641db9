// Level start: process settings, counters, the level file and the board.
#include "game/Level.h"

#include <cstdio>

#include "game/Board.h"
#include "game/DailyGame.h"
#include "game/GameScreens.h"
#include "game/LevelFile.h"
#include "game/LevelFiles.h"
#include "game/LevelNumber.h"
#include "game/RulesOfLevel.h"
#include "game/rules/DailyBoard.h"
#include "platform/App.h"
#include "platform/Diagnostics.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/Rendering.h"
#include "platform/Tweens.h"
#include "platform/WordWrap.h"
#include "state/CurrentGame.h"
#include "state/QuillAnalytics.h"
#include "state/StoredGames.h"
#include "state/StoredKeys.h"

namespace quartet {
namespace {

// Runs one game screen from creation to teardown. OnCreate makes the screen the current instance
// and subscribes it to the counter events; OnFirstFrame then writes the counters, finds, reads and
// validates a level file, and starts the board. A failure on that path ends in ShowProblem and
// returns before the board is initialized. The instance pointer and a spare configuration live in
// the app's statics, so the static functions also answer when no screen is alive.
struct LevelStatics {
    Level* instance = nullptr;
    quartet::GameConfig fallbackConfig;
};

constexpr const char* kSelectedLevelKey = keys::kSelectedLevelIndex;

}  // namespace

Level* Level::Instance() { return engine::app().Static<LevelStatics>().instance; }

int Level::selectedIndex() { return engine::app().prefs().GetInt(kSelectedLevelKey, 1); }

void Level::SetSelectedIndex(int value) { engine::app().prefs().SetInt(kSelectedLevelKey, value); }

void Level::NextLevel() { SetSelectedIndex(selectedIndex() + 1); }

// The reference points into the current screen while there is one, so it must not be kept beyond
// that screen's life.
const quartet::GameConfig& Level::GameConfig() {
    auto& statics = engine::app().Static<LevelStatics>();
    if (statics.instance) return statics.instance->_gameConfig;
    // An empty color list marks the fallback as not loaded yet, so it is read on the first request
    // without a screen and reused afterwards.
    if (statics.fallbackConfig.colors.empty())
        statics.fallbackConfig = quartet::GameConfig::Load(engine::app().resources());
    return statics.fallbackConfig;
}

// Indexes up to n stand for themselves and larger ones wrap: with n = 5, 5 gives 5, 6 gives 2, 9
// gives 5 and 10 gives 1. Testing n <= 0 first keeps the remainder from dividing by zero.
int Level::LevelNumberFor(int s, int n) {
    if (s <= n || n <= 0) return s;
    return s % n + 1;
}

void Level::OnRestartClick() {
    if (board && board->Ended())
        GameScreens::Current().StartNewGame();
    else
        GameScreens::Current().AskNewGame();
}

void Level::OnCreate() {
    engine::UseClassicLocale();
    engine::app().time().targetFrameRate = 60;
    engine::app().Static<LevelStatics>().instance = this;
    CounterTexts::Shown().Subscribe(LifeToken(), [this](CounterShown& shown) { OnCounterShown(shown); });
    CounterTexts::Counted().Subscribe(LifeToken(),
                                      [this](const CounterCounted& counted) { OnCounterCounted(counted); });
    engine::app().haptics().SetEnabled(CurrentGame::vibrate());
    CurrentGame::SetSoundFx(CurrentGame::SoundFx());
}

engine::Text* Level::TextOf(Counter counter) const {
    switch (counter) {
        case Counter::Score:
            return scoreText;
        case Counter::Best:
            return bestText;
        case Counter::Money:
            return moneyText;
    }
    return nullptr;
}

void Level::OnCounterShown(CounterShown& shown) {
    // Only the current screen answers; for any other, or for a counter without a text, the event
    // is left untouched.
    engine::Text* text = this == Instance() ? TextOf(shown.counter) : nullptr;
    if (!text) return;
    // Compared before the text is overwritten, since afterwards the two would always be equal.
    shown.wasShown = text->text == shown.text;
    text->text = shown.text;
}

void Level::OnCounterCounted(const CounterCounted& counted) {
    if (this != Instance()) return;
    if (engine::Text* text = TextOf(counted.counter))
        engine::tweens::PunchScale(text->gameObject(), {0.5f, 0.5f, 0.5f}, 0.2f, 10, 1);
    // The store holds the new value already, so a quit or kill during the count never keeps a
    // number the player was only passing through; the text alone counts from what it shows. The
    // count may outlive this screen: it looks the text up at every step.
    const Counter counter = counted.counter;
    const int to = counted.to;
    // Captures the counter by value and not `this`, so a step that runs after the screen is gone
    // gets nullptr, not a dangling pointer.
    auto textNow = [counter] {
        Level* level = Instance();
        return level ? level->TextOf(counter) : nullptr;
    };
    // The count starts from the number on display. With no text, or one that is not a number, it
    // starts at the target and nothing visibly counts.
    auto shown = [textNow, to] {
        engine::Text* t = textNow();
        return t ? engine::ParseInt(t->text).value_or(to) : to;
    };
    auto show = [textNow, counter](int v) {
        // BEST never reads less than the score beside it, even while both count.
        Level* level = Instance();
        auto number = [](const engine::Text* t) { return t ? engine::ParseInt(t->text) : std::nullopt; };
        // If BEST is at 100 in its count while the score text reads 120, 120 is written.
        if (level && counter == Counter::Best)
            if (auto score = number(level->scoreText); score && *score > v) v = *score;
        if (engine::Text* t = textNow()) t->text = engine::FormatInt(v);
        // The same rule from the other side: a score step to 130 lifts a BEST text of 120 to 130
        // at once.
        if (level && counter == Counter::Score)
            if (auto best = number(level->bestText); best && *best < v)
                level->bestText->text = engine::FormatInt(v);
    };
    engine::tweens::Int(shown, show, to, 0.2f);
}

void Level::OnDestroyed() {
    auto& statics = engine::app().Static<LevelStatics>();
    // A newer screen may have registered itself before this one is destroyed; its pointer must
    // then stay.
    if (statics.instance == this) statics.instance = nullptr;
}

void Level::TakeUpGameOf(int k, const LevelFiles& files) {
    const int was = StoredGames::TakeUp(k);
    if (was == k) return;
    auto line = engine::ReportLine();
    line << "quartet: the game in progress is level " << was << "'s";
    if (!files.Has(was)) line << ", which is not in " << files.folder;
    line << "; it is kept for level " << was << ", and level " << k << "'s own game is played";
}

void Level::OnFirstFrame() {
    ShowSavingNotice();
    auto& resources = engine::app().resources();
    const LevelFiles files = LevelFiles::Find(resources);
    const int s = selectedIndex();
    const bool anyLevel = files.problem.empty() && !files.numbers.empty();
    // A replayed tutorial marked done without its end (the store edited): its waiting game is live.
    if (GameScreens::Current().TutorialDone()) StoredGames::EndTutorialReplay();
    const std::optional<long long> daily = DailyGame::InProgress();
    if (anyLevel && !daily) TakeUpGameOf(files.NumberFor(s), files);
    // No play makes a counter below 0 (found by fuzzing stored boards) or beyond the largest
    // integer (counters saturate), nor a best below its score.
    StoredGames::MendCounters("");
    CurrentGame::SetMoney(CurrentGame::money());
    CurrentGame::SetScore(CurrentGame::score());
    CurrentGame::SetBestScore(CurrentGame::bestScore());
    QuillAnalytics::LevelStarted(s);

    const std::string& folder = files.folder;
    for (const std::string& entry : files.unreadable)
        engine::ReportLine() << "quartet: " << folder << ": cannot look at " << entry
                             << "; it is not taken as a level";
    for (const LevelFiles::NotAFile& entry : files.notFiles)
        engine::ReportLine() << "quartet: " << folder << ": " << entry.name << " " << entry.reason
                             << "; it is not taken as a level";
    if (!anyLevel) {
        if (levelText) levelText->text = "LEVEL " + engine::FormatInt(s);
        ShowProblem(!files.problem.empty()
                        ? "The level folder " + folder + " cannot be listed: " + files.problem
                    : !files.notFiles.empty()
                        ? "No level files found in " + folder + ": " + files.notFiles.front().name + " " +
                              files.notFiles.front().reason
                        : "No level files found in " + folder + " (levels are named \"Level 1.json\", …)",
                    "");
        return;
    }
    // The daily board plays the day's level of those the folder holds, whatever level is selected.
    const int k = daily ? files.numbers[static_cast<std::size_t>(
                              rules::DailyLevel(*daily, static_cast<int>(files.numbers.size())) - 1)]
                        : files.NumberFor(s);
    levelNumber = k;
    if (levelText)
        levelText->text =
            daily ? (DailyGame::Practice() ? "PRACTICE" : "DAILY") : "LEVEL " + engine::FormatInt(k);

    const std::string asset = "Levels/Level " + engine::FormatInt(k);
    const std::string prefix = "Level " + engine::FormatInt(k) + " can't be played: ";
    engine::Result<std::string> text = resources.ReadText(asset);
    if (!text) {
        ShowProblem(prefix + text.error(), "");
        return;
    }
    std::string path = resources.PathOf(asset).value_or(asset);
    engine::Result<nlohmann::json> level = ParseAndValidateLevel(*text);
    if (!level) {
        ShowProblem(prefix + level.error(), path);
        return;
    }
    if (GameScreens::Current().TutorialDone()) ShowRule();
    json = std::move(*level);
    // The daily board is a score to share, not a level to complete: no goal, so no LEVEL COMPLETE
    // whose NEXT LEVEL would leave it, and no stars taken for the level from another game.
    goal = daily ? std::nullopt : LevelGoal::Of(json);
    if (!board) return;
    // A level whose difficulty cannot be chosen plays at the board's first values.
    board->comboParticleParent = comboParticleParent;
    board->scoreText = scoreText;
    board->Init(rules::RulesOfLevel(json).value_or(
        rules::LevelRules{ReadLevelNumber(json["boardSize"]).value_or(0), {}}));
}

void Level::OnUpdate() { ShowSavingNotice(); }

void Level::ShowSavingNotice() {
    if (!noticeText) return;
    // Said in the diagnostics already; the player, who does not read them, sees it here: why this
    // run will not be kept, or, while the store's commits fail (a full disk), that play is not saved.
    const engine::PrefStore& prefs = engine::app().prefs();
    std::string line = prefs.NotKept();
    if (prefs.Failing()) {
        line = "PROGRESS IS NOT BEING SAVED";
        if (std::string why = prefs.Backend().LastError(); !why.empty()) {
            for (char& c : why)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            line += ": " + why;
        }
    }
    noticeText->enabled = !line.empty();
    if (noticeText->text != line) noticeText->text = line;
}

void Level::ShowProblem(const std::string& line, const std::string& where) {
    if (where.empty())
        engine::ReportLine() << "quartet: " << line;
    else
        engine::ReportLine() << "quartet: " << where << ": " << line;
    problem = line;
    if (messageText) {
        // Across an empty screen when no board could be built; below a board that plays on.
        if (auto* box = messageText->gameObject().GetComponent<engine::RectTransform>())
            box->anchoredPosition = board && !board->cells.empty() ? problemBelowBoard : engine::Vec2{0, 0};
        messageText->text = engine::WrapWords(line, kProblemLineWidth, kProblemLines);
        messageText->enabled = true;
    }
}

void Level::ShowRule() {
    if (ruleText) ruleText->enabled = engine::app().prefs().GetInt(keys::kRuleLearned, 0) != 1;
}

void Level::NoteBlast() {
    if (!ruleText || !ruleText->enabled) return;
    ruleText->enabled = false;
    engine::app().prefs().SetInt(keys::kRuleLearned, 1);
}

void Level::HideProblem() {
    problem.clear();
    if (messageText) messageText->enabled = false;
}

}  // namespace quartet
