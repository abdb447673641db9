// The headless player and the `quartet script` command.
#include "app/ScriptPlayer.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>

#include "Version.h"
#include "app/CommandLine.h"
#include "app/GameScene.h"
#include "game/Board.h"
#include "game/Cell.h"
#include "game/DailyGame.h"
#include "game/FloatingText.h"
#include "game/GameReplayRecord.h"
#include "game/GameStats.h"
#include "game/Level.h"
#include "game/LevelFiles.h"
#include "game/rules/DailyBoard.h"
#include "platform/Format.h"
#include "platform/Input.h"
#include "platform/ReferenceFrame.h"
#include "platform/Rendering.h"
#include "platform/ShareSheet.h"
#include "state/CurrentGame.h"
#include "state/GameRecord.h"
#include "ui/FTUE.h"
#include "ui/LevelSelector.h"
#include "ui/LevelSelectorItem.h"
#include "ui/NewGamePopup.h"
#include "ui/ResultPopup.h"
#include "ui/SceneTransition.h"
#include "ui/SettingsPopup.h"
#include "ui/Sounds.h"
#include "ui/StatsPopup.h"

namespace quartet {

namespace {

// Drives a headless game step by step, then reads its state back into one JSON object. Steps that
// need a resting board or a reloaded scene step frames until it is there, for at most kMaxWait
// seconds. Swipes are queued with a snapshot of the stored score and cells and judged later by
// comparing snapshots; steps without effect land in the ignored list. For a complete report the
// calls run Start, RunAll, Settle, Quit, Report, because Settle judges the last swipes and Quit
// flushes the store that the report checks.
constexpr float kMaxWait = 10.0f;

const char* StateName(BoardState s) { return s == BoardState::stable ? "stable" : "animating"; }

// The active button with that id, on top of any others.
engine::Button* FindButton(engine::Scene& scene, const std::string& id) {
    engine::Button* found = nullptr;
    // Each match overwrites the one before, so the last in scene order wins. A button that is not
    // interactable is passed over and counts as not showing.
    for (engine::Button* b : scene.FindAll<engine::Button>())
        if (b->id == id && b->interactable) found = b;
    return found;
}

// A missing text reads as empty, so the report can name widgets that may be null without checking
// each one.
std::string TextOf(const engine::Text* t) { return t ? t->text : ""; }

// What the open STATS screen shows, or null.
nlohmann::json StatsShown() {
    using nlohmann::json;
    StatsPopup* stats = StatsPopup::Open();
    if (!stats) return nullptr;
    json levels = json::array();
    for (const StatsPopup::LevelCell& cell : stats->levelCells)
        if (cell.root->activeSelf())
            levels.push_back({{"level", cell.level},
                              {"best", TextOf(cell.best)},
                              {"stars", cell.starsShown ? json(*cell.starsShown) : json(nullptr)}});
    // A day without a result stays in the list as null, so the other days keep their positions.
    json days = json::array();
    for (const std::optional<int>& result : stats->results)
        days.push_back(result ? json(*result) : json(nullptr));
    return {{"games", TextOf(stats->gamesText)},           {"averageScore", TextOf(stats->averageText)},
            {"longestChain", TextOf(stats->chainText)},    {"levels", levels},
            {"moreLevels", TextOf(stats->moreLevelsText)}, {"days", days},
            {"streak", TextOf(stats->streakText)}};
}

}  // namespace

ScriptPlayer::ScriptPlayer(engine::HeadlessRunner& runner) : runner_(runner), game_(runner) {
    // Subscribed in the constructor, so texts shown while the first scene starts are collected
    // too. The callback uses this, and the subscription is therefore given life_, a member that
    // goes when the player does.
    FloatingText::Shown().Subscribe(life_,
                                    [this](std::string text) { floatingTexts_.push_back(std::move(text)); });
}

bool ScriptPlayer::LogRestPoints(const std::string& path) {
    // Opened for appending, so an existing log grows. The stream is shared with the callback
    // below, which keeps it open for as long as the callback exists.
    auto log = std::make_shared<std::ofstream>(path, std::ios::app);
    if (!*log) return false;
    restLog_ = log;
    Board::CellsSaved().Subscribe(life_, [log] {
        Board* board = Board::Current();
        if (!board) return;
        // Builds the same text as Moment: the score, then a tab and the stored string for each
        // cell. With score 120 and four cells the line is "120" followed by four tab-separated
        // fields.
        std::string line = engine::FormatInt(CurrentGame::score());
        for (const Cell* c : board->cells)
            line += "\t" + engine::app().prefs().GetString(CellKey(c->gridPos));
        *log << line << "\n" << std::flush;
    });
    return true;
}

// Steps a single frame after the load. The board need not be ready when this returns, since a
// Swipe step does its own waiting.
void ScriptPlayer::Start() {
    runner_.LoadScene("Game");
    runner_.Step();
}

bool ScriptPlayer::BoardReady() const { return game_.Ready(); }

bool ScriptPlayer::GameOver() const { return ResultPopup::IsActive() || game_.GameOver(); }

// Checks nothing and records nothing. Begin has to be called first, so that the snapshot is taken
// before the drag can change the store.
void ScriptPlayer::Swipe(engine::Vec2 delta) { game_.Drag(delta); }

void ScriptPlayer::Ignore(int index, std::string reason) { ignored_.push_back({index, std::move(reason)}); }

// Reads the cells from the preferences and not from the cell objects, so a change counts only once
// the board has stored it. Without a board the moment is just the score.
std::string ScriptPlayer::Moment() const {
    Board* board = Board::Current();
    std::string moment = engine::FormatInt(CurrentGame::score());
    if (board)
        for (const Cell* c : board->cells)
            moment += "\t" + engine::app().prefs().GetString(CellKey(c->gridPos));
    return moment;
}

void ScriptPlayer::Begin(int step) {
    // Ready, the board has done all it will with the swipes before: they are judged on their own.
    if (BoardReady()) JudgeLastSwipe();
    // While earlier swipes are unjudged, a new one inherits the snapshot of the first. If a drag
    // begins at score 10 and a second follows before the board rests, both carry the moment of
    // score 10 and are judged as one batch.
    const std::string before = pending_.empty() ? Moment() : pending_.front().before;
    // The game-over and tutorial flags are taken now, because either may have changed by the time
    // the swipe is judged, and the reason should fit the moment it was given.
    pending_.push_back({step, before, GameOver(), !FTUE::FtueDone()});
}

void ScriptPlayer::JudgeLastSwipe() {
    // While the board is busy and no result popup is open, the queue is left as it is for a later
    // call.
    if (pending_.empty() || !(BoardReady() || ResultPopup::IsActive())) return;
    std::vector<PendingSwipe> judged = std::move(pending_);
    // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly.
    pending_.clear();
    // Any difference clears the whole batch: if one of two queued drags moved something, neither
    // is reported as ignored.
    if (Moment() != judged.front().before) return;
    // Game over takes precedence over the tutorial when both flags were set.
    for (const PendingSwipe& swipe : judged)
        Ignore(swipe.step, swipe.gameOver   ? "the game is over: nothing moved, spawned or blasted"
                           : swipe.tutorial ? "the tutorial did not take it"
                                            : "nothing moved, spawned or blasted");
}

bool ScriptPlayer::Tap(const std::string& id, int index) {
    // A tap may reload the board: the swipe before it is judged on the board it played on.
    JudgeLastSwipe();
    // Swipes that could not be judged above are dropped without a report. Kept, they would be
    // compared with a board that this tap may have replaced.
    pending_.clear();
    engine::Scene& scene = runner_.app().scene();
    // Popups open with a short animation: tap once the control has grown to its size.
    engine::Button* button = nullptr;
    // The button is looked up again on each check, as popups may come and go between frames. The
    // result of the wait is not tested: a control found but still below 0.95 scale after 2 seconds
    // is tapped anyway, and a null one falls through to the selector search.
    runner_.StepUntil(
        [&] {
            button = FindButton(scene, id);
            auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
            return rect && rect->EffectiveScale() > 0.95f;
        },
        2.0f);
    // A level on another page of the selector is reached as a player reaches it: by its arrows.
    if (!button && id.rfind("level-", 0) == 0 && TurnSelectorTo(id)) button = FindButton(scene, id);
    if (!button) {
        Ignore(index, "no control \"" + id + "\" shows");
        return false;
    }
    auto* rect = button->GetComponent<engine::RectTransform>();
    // The tap aims at the centre of the control, so the tests below judge that one point: a
    // control partly off screen or partly covered can still be tapped.
    const engine::Vec2 at = rect->ToScreen(rect->CanvasRect().Center());
    // A player can only tap what is on the screen and on top there.
    const bool onScreen =
        at.x >= 0 && at.y >= 0 && at.x <= engine::kReferenceFrame.x && at.y <= engine::kReferenceFrame.y;
    // The point is looked up only when it lies on the screen. Getting back a different button, or
    // none, means a tap there would not reach this control.
    if (!onScreen || engine::PointerInput::ButtonAt(scene, at) != button) {
        Ignore(index, "control \"" + id + "\" cannot be reached: " +
                          (onScreen ? "another control covers it"
                                    : "it is drawn off screen, at " + engine::FormatInt(std::lround(at.x)) +
                                          ", " + engine::FormatInt(std::lround(at.y))));
        return false;
    }
    // Held weakly: the reloaded Level may be built at the address of the old one, so only the old
    // one's death tells the two apart.
    engine::Ref<Level> before = Level::Instance();
    // Has to follow the capture of the old Level, because the tap itself may start the reload.
    runner_.Tap(at);
    // Either a running transition or a changed Level marks a reload. With neither, the tap changed
    // no scene and returns without waiting.
    if (scene.Find("SceneTransition") || Level::Instance() != before.get())
        // The reloaded scene has started once a new Level has built its board and the fade is gone.
        runner_.StepUntil(
            [&] {
                // While the old Level lives, both pointers are equal and the wait goes on. Once it
                // dies, before.get() is null, so a new Level differs from it even when it sits at
                // the same address.
                Level* now = Level::Instance();
                return now && now != before.get() && Board::Current() && !scene.Find("SceneTransition");
            },
            kMaxWait);
    // Tells that the tap was delivered. It is also true when the wait for the reloaded scene ran
    // out.
    return true;
}

bool ScriptPlayer::LevelCompleteShows() const {
    if (!ResultPopup::IsActive()) return false;
    // Only a popup with success set counts. A failure popup gives false, and a swipe after it goes
    // on to the wait for a ready board.
    for (ResultPopup* popup : runner_.app().scene().FindAll<ResultPopup>())
        if (popup->success) return true;
    return false;
}

bool ScriptPlayer::TurnSelectorTo(const std::string& id) {
    auto selectors = runner_.app().scene().FindAll<LevelSelector>();
    if (selectors.empty()) return false;
    // Drops the six characters of "level-", so "level-12" leaves "12". The caller has checked that
    // prefix; an id shorter than six characters would make substr throw.
    const std::optional<int> level = engine::ParseInt(id.substr(6));
    LevelSelector& selector = *selectors.back();
    const int page = level ? selector.PageOf(*level) : -1;
    // Covers both an id whose tail is not a number, given -1 above, and a level for which PageOf
    // returns a negative page.
    if (page < 0) return false;
    const std::string arrow = page > selector.page() ? "page-next" : "page-prev";
    // The number of turns is fixed before the first tap changes the page: going from page 1 to
    // page 3 taps "page-next" twice. Already on the right page, it taps nothing and only the final
    // lookup runs.
    for (int turns = std::abs(page - selector.page()); turns > 0; --turns) {
        // Found afresh for each turn, so an arrow that has vanished or can no longer be pressed
        // ends the search.
        engine::Button* b = FindButton(runner_.app().scene(), arrow);
        if (!b) return false;
        auto* rect = b->GetComponent<engine::RectTransform>();
        runner_.Tap(rect->ToScreen(rect->CanvasRect().Center()));
    }
    // The turns alone prove nothing, so the answer depends on the control now being there.
    return FindButton(runner_.app().scene(), id) != nullptr;
}

void ScriptPlayer::Run(const ScriptStep& step, int index) {
    switch (step.kind) {
        case ScriptStep::Kind::Swipe:
            // Tested before the wait, so a swipe given behind this popup is ignored at once with a
            // reason that names the ways on.
            if (LevelCompleteShows()) {
                Ignore(index, "LEVEL COMPLETE is open: restart keeps playing, tap:next-level goes on");
                return;
            }
            // A swipe that times out here is recorded as ignored directly and never enters the
            // queue, so it is not judged a second time.
            if (!runner_.StepUntil([this] { return BoardReady(); }, kMaxWait)) {
                Ignore(index, GameOver() ? "the game is over: the board was never ready"
                                         : "the board was never ready");
                return;
            }
            // The board is ready at this point, so Begin first judges what is queued and this
            // swipe starts a batch of its own. A Drag given before the board rests again would
            // join that batch.
            Begin(index);
            Swipe(step.delta);
            return;
        case ScriptStep::Kind::Drag:
            // Given whatever the board is doing, as a player's finger may be.
            Begin(index);
            Swipe(step.delta);
            return;
        case ScriptStep::Kind::Wait:
            // Queued swipes are not judged here, even if the board comes to rest meanwhile. The
            // next swipe, drag or tap, or Settle, does that.
            runner_.StepSeconds(step.seconds);
            return;
        case ScriptStep::Kind::Focus:
            runner_.LoseAndRegainFocus();
            return;
        case ScriptStep::Kind::Restart:
            // Restart is a tap on the control with that id, so it can be ignored for the same
            // reasons as any other tap.
            Tap("restart", index);
            return;
        case ScriptStep::Kind::Tap:
            Tap(step.target, index);
            return;
    }
}

void ScriptPlayer::RunAll(const std::vector<ScriptStep>& steps) {
    // The index counts from 0 and is what the report's ignored entries give as "step".
    for (std::size_t i = 0; i < steps.size(); ++i) Run(steps[i], static_cast<int>(i));
}

void ScriptPlayer::Settle() {
    // If neither comes about in time, the judging below does nothing and the queued swipes stay
    // out of the ignored list.
    runner_.StepUntil([this] { return BoardReady() || ResultPopup::IsActive(); }, kMaxWait);
    JudgeLastSwipe();
    if (ResultPopup::IsActive()) runner_.StepSeconds(ResultPopup::appearDelay() + 1.0f);  // the count-up
}

void ScriptPlayer::Quit() { runner_.Quit(); }

nlohmann::json ScriptPlayer::Report() const {
    using nlohmann::json;
    engine::App& app = runner_.app();
    engine::PrefStore& prefs = app.prefs();
    Level* level = Level::Instance();
    Board* board = Board::Current();
    json out;
    // The level number has three sources in turn: the running Level's own when it is above 0, then
    // 0 when there are no level files, then the file at the selected index. NumberFor is thus
    // asked only when the list has entries.
    const LevelFiles files = LevelFiles::Find(app.resources());
    // The level file the screen plays: the selected one's, or the day's on the daily board.
    out["level"] = level && level->levelNumber > 0 ? level->levelNumber
                   : files.numbers.empty()         ? 0
                                                   : files.NumberFor(Level::selectedIndex());
    out["selectedIndex"] = Level::selectedIndex();
    out["boardSize"] = board ? board->boardSize.first : 0;
    json cells = json::array();
    // Taken from the store, so during an animation this shows the cells as last saved, which may
    // differ from those on screen.
    if (board)
        for (Cell* c : board->cells) cells.push_back(prefs.GetString(CellKey(c->gridPos)));
    out["board"] = cells;
    // The game on the screen as a replay code: `quartet replay` plays it to this board and score.
    const std::optional<std::string> code = GameReplayRecord::CodeOfGameOnScreen();
    out["replayCode"] = code ? json(*code) : json(nullptr);
    const std::optional<long long> day = DailyGame::InProgress();
    // Asked only when a daily game is in progress. A day that has no result yet reports null
    // there.
    const std::optional<int> result = day ? DailyGame::ResultOf(*day) : std::nullopt;
    out["daily"] = day ? json{{"day", *day},
                              {"date", rules::DateOf(*day)},
                              {"level", Level::Instance() ? Level::Instance()->levelNumber : 0},
                              {"result", result ? json(*result) : json(nullptr)},
                              {"practice", DailyGame::Practice()}}
                       : json(nullptr);
    const Statistics stats = GameStats::Read();
    const Streak streak = StreakOf(DailyGame::DaysWithResults(), DailyGame::Today());
    out["stats"] = {{"games", stats.games},
                    {"averageScore", stats.averageScore},
                    {"longestChain", stats.longestChain},
                    {"streak", streak.current},
                    {"longestStreak", streak.longest}};
    // Before any state has been announced, the board is reported as animating.
    out["state"] = StateName(game_.LastState().value_or(BoardState::animating));
    out["combo"] = board ? board->currentCombo : 0;
    // A board that was never built (a level that cannot be played) has no difficulty in force.
    const bool built = board && !board->cells.empty();
    out["difficulty"] = built ? json{{"colorCount", board->difficulty().colorCount},
                                     {"shapeTypes", board->difficulty().shapeTypes},
                                     {"shapePercents", board->difficulty().shapePercents}}
                              : json(nullptr);
    out["score"] = CurrentGame::score();
    out["bestScore"] = CurrentGame::bestScore();
    out["money"] = CurrentGame::money();
    out["texts"] = level ? json{{"score", TextOf(level->scoreText)},
                                {"best", TextOf(level->bestText)},
                                {"money", TextOf(level->moneyText)}}
                         : json(nullptr);

    json popup = nullptr;
    // With several popups in the scene the last one is reported, and with none the value stays
    // null. The two variants carry different keys, so a reader has to look at "variant" or
    // "success" first.
    auto popups = app.scene().FindAll<ResultPopup>();
    if (!popups.empty()) {
        ResultPopup* p = popups.back();
        if (p->success)
            popup = {{"variant", "success"},
                     {"title", TextOf(p->successTitleText)},
                     {"stars", p->starsShown},
                     {"goal", TextOf(p->goalText)},
                     {"stats", TextOf(p->successStatsText)},
                     {"success", true}};
        else
            popup = {{"variant", "failure"},
                     {"title", TextOf(p->failTitleText)},
                     {"score", TextOf(p->score)},
                     {"best", TextOf(p->highScore)},
                     {"percentile", TextOf(p->beatPercentage)},
                     {"earned", TextOf(p->earnedText)},
                     {"scoreTitle", TextOf(p->scoreTitle)},
                     {"moves", TextOf(p->movesText)},
                     {"chain", TextOf(p->chainText)},
                     {"close", TextOf(p->closeText)},
                     {"reason", TextOf(p->reasonText)},
                     {"share", p->shareButton && p->shareButton->activeSelf() ? json(TextOf(p->shareLabel))
                                                                              : json(nullptr)},
                     {"success", false}};
    }
    out["popup"] = popup;
    auto questions = app.scene().FindAll<NewGamePopup>();
    out["question"] =
        questions.empty() ? json(nullptr) : json{{"score", TextOf(questions.back()->scoreText)}};
    out["record"] = {{"moves", GameRecord::moves()},
                     {"longestChain", GameRecord::longestChain()},
                     {"coinsBanked", GameRecord::CoinsBanked()},
                     {"goalReached", GameRecord::GoalReached()},
                     {"stars", GameRecord::stars()}};
    out["floatingTexts"] = floatingTexts_;
    out["ftueDone"] = FTUE::FtueDone();

    json sounds = json::object();
    // The cast is not checked at run time: it relies on the headless runner's audio being a
    // RecordingAudio, which alone can count the clips played.
    auto& audio = static_cast<engine::RecordingAudio&>(runner_.audio());
    for (const SoundDefinition& d : Sounds::DefaultDefinitions()) {
        int n = audio.CountOf(d.clip);
        // A sound that was not played is left out, so a missing key means zero.
        if (n > 0) sounds[std::string(SoundTypeName(d.type))] = n;
    }
    out["sounds"] = sounds;
    const auto& h = runner_.haptics();
    out["haptics"] = {{"light", h.felt[0]}, {"medium", h.felt[1]}};
    json analytics = json::array();
    for (const auto& e : runner_.analytics().events)
        analytics.push_back({{"event", e.event}, {"level", e.level}});
    out["analytics"] = analytics;
    json ignored = json::array();
    for (const Ignored& i : ignored_) ignored.push_back({{"step", i.step}, {"reason", i.reason}});
    out["ignored"] = ignored;
    out["gameOver"] = GameOver();
    out["gameOverBanner"] = level && level->gameOverBanner && level->gameOverBanner->activeSelf();
    // Writes still pending count as not saved, so this is meaningful once Quit has flushed the
    // store.
    out["saved"] = !NotSavedReason(prefs);
    out["notice"] = level && level->noticeText && level->noticeText->enabled ? level->noticeText->text : "";

    out["settingsOpen"] = !app.scene().FindAll<SettingsPopup>().empty();
    out["statsScreen"] = StatsShown();
    // What SHARE handed on in this run, the last text.
    const std::vector<std::string>& shared = engine::RecordingShareSheet::Of(app).shared;
    out["shared"] = shared.empty() ? json(nullptr) : json(shared.back());
    out["switches"] = {{"sound", CurrentGame::SoundFx()},
                       {"vibrate", CurrentGame::vibrate()},
                       {"symbols", CurrentGame::ShowSymbols()},
                       {"reducedMotion", CurrentGame::ReducedMotion()}};
    out["listenerVolume"] = app.audio().ListenerVolume();
    out["hapticsEnabled"] = app.haptics().Enabled();
    json entries = json::array();
    for (LevelSelectorItem* item : app.scene().FindAll<LevelSelectorItem>())
        entries.push_back(TextOf(item->titleText));
    out["levelEntries"] = entries;
    auto selectors = app.scene().FindAll<LevelSelector>();
    // Pages count from 0 inside the selector and from 1 in the report: page() 0 of 3 pages reads
    // as page 1 of 3.
    out["selector"] = selectors.empty() ? json(nullptr)
                                        : json{{"page", selectors.back()->page() + 1},
                                               {"pages", selectors.back()->pageCount()},
                                               {"focus", selectors.back()->FocusedLevel()}};
    return out;
}

std::optional<std::string> NotSavedReason(const engine::PrefStore& prefs) {
    // Checked first, as a store that is not kept has its own explanation. The detailed reason is
    // preferred, with the shorter text as fallback.
    if (!prefs.NotKept().empty()) return prefs.NotKeptWhy().empty() ? prefs.NotKept() : prefs.NotKeptWhy();
    // No pending writes means everything has been handed to the backend, and nothing is reported.
    if (!prefs.HasPendingWrites()) return std::nullopt;
    const std::string error = prefs.Backend().LastError();
    // The backend's error is appended after a colon only if it has one, so the message does not
    // end in a bare colon.
    return prefs.Backend().Describe() + " could not be written" + (error.empty() ? "" : ": " + error);
}

void AddScriptCommand(CommandLine& cli) {
    struct Args {
        std::vector<std::string> steps;
        std::string restLog;
    };
    // The options below write into this struct after this function has returned, so it lives on
    // the heap, and the copy captured by the callback keeps it alive.
    auto args = std::make_shared<Args>();
    GlobalOptions& globals = cli.Globals();
    CLI::App& script = cli.AddCommand(
        "script", "Play headless from a list of steps and print what happened as JSON",
        "usage: quartet script [--data-dir DIR] [--levels DIR] [--seed N] [--date YYYY-MM-DD] [--rest-log "
        "FILE] STEP...",
        [args, &globals](std::ostream& out, std::ostream& err) {
            // Parsed before a runner is built, so a malformed step ends with 2 and nothing is
            // played.
            auto steps = ParseScriptSteps(args->steps);
            if (!steps) {
                err << "quartet script: " << steps.error() << "\n";
                return 2;
            }
            engine::HeadlessOptions options;
            // Only a folder asked for is written: a script never touches the player's own board.
            options.dataDir = globals.dataDir;
            options.levelsDir = globals.levelsDir;
            // An analytics file is asked for only when the user named a data folder.
            options.analyticsFile = !globals.dataDir.empty();
            // Without --seed the clock supplies one, so two runs of the same steps may differ.
            // Pass a seed for a repeatable run.
            options.seed = globals.seed.value_or(
                static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
            options.version = QUARTET_VERSION;
            engine::HeadlessRunner runner(options, RegisterQuartet);
            // Set before Start, so the scene already loads under the chosen date.
            DailyGame::SetDate(globals.date);
            ScriptPlayer player(runner);
            // Attached before Start, so rest points stored while the scene starts are logged as
            // well.
            if (!args->restLog.empty() && !player.LogRestPoints(args->restLog)) {
                err << "quartet script: cannot write the rest-point log " << args->restLog << "\n";
                return 2;
            }
            player.Start();
            player.RunAll(*steps);
            // The order matters from here: Settle lets the last swipe finish and judges it, Quit
            // flushes, and only then does Report read the final state and whether it was saved.
            player.Settle();
            player.Quit();
            out << player.Report().dump() << "\n";
            // A level that cannot be played (the level has said why), or play that is not on disk,
            // does not end as a success.
            if (std::optional<std::string> why = NotSavedReason(runner.app().prefs())) {
                err << "quartet script: what was played is not saved: " << *why << "\n";
                return 1;
            }
            // The JSON has been printed by now even when this ends with 1, so a caller gets the
            // report along with the failure.
            Board* board = Board::Current();
            return !board || board->cells.empty() ? 1 : 0;
        });
    script.add_option("--data-dir", globals.dataDir, "Folder of the stored preferences (default: in memory)")
        ->type_name("DIR");
    // The validator's description is blanked so that CLI11 does not add it to the help text beside
    // DIR.
    script.add_option("--levels", globals.levelsDir, "Folder of level files")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory.description(""));
    AddSeedOption(script, globals.seed, "Seed of the random source");
    AddDateOption(script, globals.date);
    script
        .add_option("--rest-log", args->restLog,
                    "Append the stored score and cells of every turn the board stores to FILE")
        ->type_name("FILE");
    script.add_option("STEP", args->steps,
                      "L, U, R, D, drag:DX,DY, wait:S, focus, restart, tap:ID, tap:level=K");
}

}  // namespace quartet
