// The result popup: its two variants on two cards clear of the board, the count-up, the percentile
// formula, the restart and the way on after a level's goal.
#include "ui/ResultPopup.h"

#include <algorithm>
#include <cmath>

#include "game/Board.h"
#include "game/DailyGame.h"
#include "game/Level.h"
#include "game/LevelFiles.h"
#include "game/rules/DailyBoard.h"
#include "platform/App.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/ShareSheet.h"
#include "platform/Tweens.h"
#include "state/CurrentGame.h"
#include "state/GameRecord.h"
#include "state/QuillAnalytics.h"
#include "state/ServerUplink.h"
#include "ui/LevelSelectorItem.h"
#include "ui/SceneTransition.h"
#include "ui/ScreenParts.h"
#include "ui/Sounds.h"

namespace quartet {

namespace {

// Shows how a game ended, in one of two variants on a shared frame. ShowClass picks the variant,
// has ShowFailure or ShowSuccess fill it, then opens the cards after the delay. It raises the
// app-wide IsActive flag, which every way out lowers; share, keep playing and next level do
// nothing once it is down. A failure leaves by EndAndRestart, or by closing, which keeps the full
// board in view. A success leaves by KeepPlaying, which closing does too, or by going on to the
// next level.
struct ResultPopupStatics {
    bool IsActive = false;
    float appearDelay = 0;
};

ResultPopupStatics& Statics() { return engine::app().Static<ResultPopupStatics>(); }

constexpr const char* kGameOver = "GAME OVER!";
constexpr const char* kLevelComplete = "LEVEL COMPLETE";
constexpr float kGameOverVeilAlpha = 0.45f;
constexpr engine::Vec2 kCardSize{1000, 440};
// The centre lies half a card, 220, beyond the inner edge; the bottom card mirrors it at -kCardY.
constexpr float kCardY = ResultPopup::kCardInnerEdge + kCardSize.y / 2;
// RESTART's height on the bottom card, and how far it and SHARE stand off the middle when both show.
constexpr float kRestartY = -150;
// Two buttons 420 wide, at -230 and 230, leave 460 - 420 = 40 between them.
constexpr float kShareRestartShift = 230;

// Points into the live Level's own optional, so use it at once and don't keep it across a reload.
// Null means no level or a level without a goal.
const LevelGoal* GoalInPlay() {
    Level* level = Level::Instance();
    return level && level->goal ? &*level->goal : nullptr;
}

}  // namespace

bool ResultPopup::IsActive() { return Statics().IsActive; }
void ResultPopup::SetIsActive(bool value) { Statics().IsActive = value; }
float ResultPopup::appearDelay() { return Statics().appearDelay; }
void ResultPopup::SetAppearDelay(float value) { Statics().appearDelay = value; }

void ResultPopup::Show(bool _success) {
    if (ResultPopup* popup = create()) popup->ShowClass(_success);
}

ResultPopup* ResultPopup::create() { return screen::CreatePopup<ResultPopup>("ResultPopup"); }

double ResultPopup::CalculatePercentile(int score) {
    // Starts at 1 for score 0 and rises towards 99. A score of 1000 gives about 24.99, which
    // ShowFailure's cast cuts to 24%. The score must not be negative, or pow returns NaN.
    double p = 1 + 98 * (1 - std::exp(-0.0003117 * std::pow(static_cast<double>(score), 0.9849)));
    return std::min(p, 99.0);
}

std::string ResultPopup::HowCloseToBest(int finalScore, int best, bool beaten) {
    // Tested first, because a beaten best may already have been raised to this score, and the next
    // line would then call it merely equalled.
    if (beaten) return "YOUR BEST EVER";
    if (finalScore >= best) return "YOUR BEST EQUALLED";
    // 750 against a best of 1000 gives "250 SHORT OF YOUR BEST (75%)". The score is widened before
    // the multiplication, since times 100 an int would overflow from about 21.5 million.
    const long long share = best > 0 ? static_cast<long long>(finalScore) * 100 / best : 0;
    return engine::FormatInt(static_cast<long long>(best) - finalScore) + " SHORT OF YOUR BEST (" +
           engine::FormatInt(share) + "%)";
}

std::string ResultPopup::ChainShown(int longest) {
    return longest > 0 ? "\u00d7" + engine::FormatInt(longest) : "\u2014";
}

// The count-up keeps no number of its own: its state is the text, and text that isn't a number
// reads as 0.
int ResultPopup::tempScore() const { return engine::ParseInt(score->text).value_or(0); }

void ResultPopup::SetTempScore(int value) {
    // Only the text counts: the store already holds the final score.
    if (value == tempScore()) return;
    score->text = engine::FormatInt(value);
}

void ResultPopup::ShowClass(bool _success) {
    // Raised before the delay has run, so the popup counts as active even while its cards are
    // still unseen.
    SetIsActive(true);
    success = _success;
    // Both areas are set each time, so exactly one shows whatever the template left active.
    successArea->SetActive(success);
    failArea->SetActive(!success);
    if (success)
        ShowSuccess();
    else
        ShowFailure();

    const float delay = appearDelay();
    // The veil and the cards wait for the same delay, and at zero scale the cards stay unseen
    // until then.
    insideBgr->gameObject().localScale = {0, 0, 0};
    // Light enough that the final board shows between the cards: it is the reason the game ended.
    engine::tweens::Fade(*bgr, kGameOverVeilAlpha, 0.2f)->SetUpdate(true)->SetDelay(delay);
    screen::OpenPanel(*insideBgr, delay);
}

void ResultPopup::ShowFailure() {
    Sounds::Play(SoundType::Fail);
    failTitleText->text = kGameOver;
    const int finalScore = CurrentGame::score();
    const int best = CurrentGame::bestScore();
    // Banked when the game ended; a popup opened on its own banks them now, and only once.
    earnedCoins = GameRecord::BankCoins();
    beatPercentage->text = engine::FormatInt(static_cast<long long>(CalculatePercentile(finalScore))) + "%";
    earnedText->text = "+" + engine::FormatInt(earnedCoins);
    // Needs both: the record that this game beat the best, and a final score that reaches the best
    // now stored.
    const bool beaten = GameRecord::BeatBest() && finalScore >= best;
    if (scoreTitle) {
        if (beaten) {
            scoreTitle->text = "NEW BEST SCORE";
            bestScoreBgr->color = bestScoreColor;
        } else {
            scoreTitle->text = "SCORE";
        }
    }
    if (highScore) highScore->text = engine::FormatInt(best);
    movesText->text = engine::FormatInt(GameRecord::moves());
    chainText->text = ChainShown(GameRecord::longestChain());
    closeText->text = HowCloseToBest(finalScore, best, beaten);
    // A daily game says which day's it was and offers its text to share.
    const std::optional<long long> day = DailyGame::InProgress();
    // The std::string in the middle makes this a string join, since two plain character pointers
    // can't be added. A ranked day reads DAILY, the date, NO MOVES LEFT; any other daily game
    // reads PRACTICE.
    reasonText->text = day ? (DailyGame::OnScreenIsDaysResult() ? "DAILY" : "PRACTICE") +
                                 std::string("  \u00b7  ") + rules::DateOf(*day) + "  \u00b7  NO MOVES LEFT"
                           : "NO MOVES LEFT";
    shareButton->SetActive(day.has_value());
    shareLabel->text = "SHARE";
    // Without SHARE beside it, RESTART stands in the middle at x 0 instead of -230.
    restartButton->anchoredPosition = {day ? -kShareRestartShift : 0.0f, kRestartY};
    // Must be set before the count-up, which starts from whatever number the text holds.
    score->text = "0";
    StartCountUp(finalScore);
    // The day's ranked game waits for its verified rank, where there is a server to give one; a
    // practice game, a level's game and a game without a server wait for nothing.
    rankShown_ = 0;
    // An empty date is what switches the rank check in OnUpdate off.
    rankDate_ = day && ServerUplink::Of(engine::app()) && DailyGame::OnScreenIsDaysResult()
                    ? rules::DateOf(*day)
                    : std::string();
    // Run once now, so a rank that is already known shows at once and not an update later.
    OnUpdate();
}

std::string ResultPopup::DailyLineWithRank(const std::string& date, int rank) {
    return "DAILY  \u00b7  " + date + "  \u00b7  RANK #" + engine::FormatInt(rank);
}

void ResultPopup::OnUpdate() {
    if (rankDate_.empty()) return;
    const ServerUplink* uplink = ServerUplink::Of(engine::app());
    const std::optional<int> rank = uplink ? uplink->DailyRank(rankDate_) : std::nullopt;
    // A rankShown_ of 0 means none is shown yet. Comparing with it rewrites the line only when the
    // rank is new or has changed.
    if (!rank || *rank == rankShown_) return;
    rankShown_ = *rank;
    // The whole line is replaced, so the rank takes the place of NO MOVES LEFT.
    reasonText->text = DailyLineWithRank(rankDate_, *rank);
}

void ResultPopup::ShowSuccess() {
    Sounds::Play(SoundType::Complete);
    successTitleText->text = kLevelComplete;
    const int reached = CurrentGame::score();
    const LevelGoal* goal = GoalInPlay();
    // Without a goal no star is lit, and the line below stops after the score.
    starsShown = goal ? goal->StarsFor(reached) : 0;
    for (int i = 0; i < 3; ++i)
        if (starImages[i]) starImages[i]->sprite = i < starsShown ? "star-on" : "star-off";
    std::string line = "SCORE " + engine::FormatInt(reached);
    // NextStarAfter may come back empty, and then no next star is named. Otherwise the line reads
    // like "SCORE 1200 · NEXT STAR AT 2000".
    if (goal)
        if (std::optional<int> next = goal->NextStarAfter(reached))
            line += "  \u00b7  NEXT STAR AT " + engine::FormatInt(*next);
    goalText->text = line;
    successStatsText->text = "MOVES " + engine::FormatInt(GameRecord::moves()) + "  \u00b7  LONGEST CHAIN " +
                             ChainShown(GameRecord::longestChain());
}

void ResultPopup::StartCountUp(int to) {
    // Runs on scaled time, so the scene transition's freeze stops it where it stands.
    engine::Ref<ResultPopup> self(this);
    // The callback and both tween functions test the Ref again, because the popup can be closed
    // during the 0.3 s wait or the 0.5 s count.
    engine::tweens::NewSequence()->AppendInterval(0.3f)->AppendCallback([self, to] {
        ResultPopup* popup = self.get();
        if (!popup) return;
        engine::tweens::PunchScale(popup->score->gameObject(), {0.5f, 0.5f, 0.5f}, 0.2f, 10, 1);
        engine::tweens::Int([self] { return self ? self->tempScore() : 0; },
                            [self](int v) {
                                if (self) self->SetTempScore(v);
                            },
                            to, 0.5f);
    });
}

void ResultPopup::OnShareClick() {
    // Sharing belongs to the failure variant, and a press while the cards are closing is ignored.
    if (success || !IsActive()) return;
    const std::optional<std::string> text = DailyGame::ShareText();
    if (!text) {
        shareLabel->text = "NOT SHARED";
        return;
    }
    Sounds::Play(SoundType::Click);
    // The button's own label reports the outcome, and a further press tries again and overwrites
    // it.
    switch (engine::ShareSheet::Of(engine::app()).Share(*text)) {
        case engine::ShareOutcome::Copied:
            shareLabel->text = "COPIED";
            break;
        case engine::ShareOutcome::SheetOpened:
            shareLabel->text = "SHARED";
            break;
        case engine::ShareOutcome::Failed:
            shareLabel->text = "NOT SHARED";
            break;
    }
}

// RESTART and KEEP PLAYING both come here, and so does ReplayWatch to get past a goal; success
// decides whether the game goes on or ends.
void ResultPopup::OnRestartClick() {
    if (success) {
        KeepPlaying();
        return;
    }
    EndAndRestart();
}

void ResultPopup::KeepPlaying() {
    // Keeps a second press during the closing from reporting the level as completed twice.
    if (!IsActive()) return;
    Sounds::Play(SoundType::Click);
    QuillAnalytics::LevelCompleted(Level::selectedIndex());
    SetIsActive(false);
    // The board takes swipes again at once, while the cards close.
    bgr->raycastTarget = false;
    engine::tweens::Fade(*bgr, 0, 0.2f)->SetUpdate(true);
    screen::ClosePopup(*this, *insideBgr);
}

void ResultPopup::OnNextLevelClick() {
    if (!success || !IsActive()) return;
    Sounds::Play(SoundType::Click);
    QuillAnalytics::LevelCompleted(Level::selectedIndex());
    // Lowered before the reload, so another press of any success control finds the popup inactive
    // and can't choose or report again.
    SetIsActive(false);
    // This level's game is parked as it stands, to be played on whenever it is chosen again.
    const LevelFiles files = LevelFiles::Find(engine::app().resources());
    // The number says whose stored game to bring back, while the index passed beside it is what
    // gets stored as the selection. With no level files the number is 0.
    const int next = files.numbers.empty() ? 0 : files.NumberFor(Level::selectedIndex() + 1);
    LevelSelectorItem::Choose(next, Level::selectedIndex() + 1);
}

// Static and without an IsActive test, because NewGamePopup also ends a game here, with no result
// popup needed.
void ResultPopup::EndAndRestart() {
    // Comes before the record and score are reset below, while the finished game still stands.
    // After a game over the coins are already banked and aren't earned again; from the new-game
    // question this is where they are.
    GameRecord::BankCoins();
    Sounds::Play(SoundType::Click);
    SetIsActive(false);
    // The board's restart rule: every stored cell of this level goes, and the score.
    Board::ClearForNewGame();
    // The record starts afresh before the reload, so the new screen doesn't carry on the old
    // game's moves and chain.
    GameRecord::StartNewGame();
    QuillAnalytics::LevelFailed(Level::selectedIndex());
    SceneTransition::Reload(0);
}

void ResultPopup::hideClass() {
    // Closing a completed level is the same as KEEP PLAYING, so it is reported as completed either
    // way.
    if (success) {
        KeepPlaying();
        return;
    }
    // Nothing is cleared on this path: the ended game stays stored and on the screen until a
    // restart.
    SetIsActive(false);
    // The board stays full behind it: say why swipes do nothing and what to do.
    if (Level* level = Level::Instance(); level && level->gameOverBanner)
        level->gameOverBanner->SetActive(true);
    screen::ClosePopup(*this, *insideBgr);
}

void ResultPopup::BuildTemplate(engine::GameObject& root) {
    using namespace screen;
    MakePopupCanvas(root);
    auto& popup = root.AddComponent<ResultPopup>();
    // The veil starts at alpha 0, and ShowClass fades it in.
    popup.bgr = &AddVeil(root, 0);

    // One frame for both cards, so they open and close as one panel.
    engine::GameObject& frame = UiObject(root, "insideBgr", {0, 0}, {1080, 1920});
    popup.insideBgr = frame.GetComponent<engine::RectTransform>();
    engine::GameObject& top = AddPanel(frame, kCardSize, {0, kCardY}, "TopCard");
    AddPanel(frame, kCardSize, {0, -kCardY}, "BottomCard");
    const Style& ink = kOnPanel;

    // The failure variant: the score above the board, the rest of the story below it.
    engine::GameObject& fail = FullScreen(frame, "failArea");
    popup.failArea = &fail;
    engine::GameObject& failTop = UiObject(fail, "Top", {0, kCardY}, kCardSize);
    engine::GameObject& failBottom = UiObject(fail, "Bottom", {0, -kCardY}, kCardSize);
    popup.failTitleText = &AddText(UiObject(failTop, "Title", {0, 150}, {700, 100}), kGameOver, 80);
    popup.reasonText =
        &AddText(UiObject(failTop, "Reason", {0, 80}, {900, 50}), "NO MOVES LEFT", 40, ink.softText);
    engine::GameObject& scoreArea = UiObject(failTop, "ScoreArea", {0, -85}, {640, 230});
    popup.bestScoreBgr = &AddImage(scoreArea, kQuietButtonColor, 48);
    popup.scoreTitle = &AddText(UiObject(scoreArea, "ScoreTitle", {0, 75}, {600, 56}), "SCORE", 44);
    popup.score = &AddText(UiObject(scoreArea, "Score", {0, -30}, {600, 140}), "0", 120);

    // Makes a label with its value 55 below it and returns the value alone, as the labels don't
    // change. At x -320, 0 and 320, the 320-wide columns touch without overlapping.
    auto stat = [&](const char* name, const std::string& label, float x) -> engine::Text& {
        AddText(UiObject(failBottom, std::string(name) + "Label", {x, 175}, {320, 44}), label, 34,
                ink.softText);
        return AddText(UiObject(failBottom, name, {x, 120}, {320, 70}), "0", 60);
    };
    popup.movesText = &stat("Moves", "MOVES", -320);
    popup.chainText = &stat("Chain", "LONGEST CHAIN", 0);
    popup.beatPercentage = &stat("BeatPercentage", "BETTER THAN", 320);
    AddText(UiObject(failBottom, "BestLabel", {-250, 60}, {300, 44}), "BEST", 34, ink.softText);
    popup.highScore = &AddText(UiObject(failBottom, "HighScore", {-250, 8}, {300, 66}), "0", 56);
    AddSprite(UiObject(failBottom, "Coin", {190, 30}, {80, 80}), "coin");
    popup.earnedText = &AddText(UiObject(failBottom, "Earned", {345, 30}, {200, 80}), "+0", 60, ink.text,
                                engine::TextAlign::Left);
    popup.closeText = &AddText(UiObject(failBottom, "HowClose", {0, -55}, {940, 50}), "", 38, ink.softText);

    engine::Ref<ResultPopup> self(&popup);
    engine::Button& restart =
        AddButton(failBottom, "Restart", "restart", "RESTART", {0, kRestartY}, {420, 110});
    restart.onClick = [self] {
        if (self) self->OnRestartClick();
    };
    popup.restartButton = restart.gameObject().GetComponent<engine::RectTransform>();
    engine::Button& share = AddButton(failBottom, "Share", "share", "SHARE", {kShareRestartShift, kRestartY},
                                      {420, 110}, kQuietButtonColor);
    share.onClick = [self] {
        if (self) self->OnShareClick();
    };
    popup.shareButton = &share.gameObject();
    // AddButton hands back the button, so its label is looked up among the children; OnShareClick
    // writes the outcome there.
    popup.shareLabel = share.gameObject().GetComponentInChildren<engine::Text>();
    // Hidden until ShowFailure finds a daily game in progress.
    popup.shareButton->SetActive(false);

    // The success variant: the stars above the board, the way on below it.
    engine::GameObject& successPart = FullScreen(frame, "successArea");
    popup.successArea = &successPart;
    engine::GameObject& winTop = UiObject(successPart, "Top", {0, kCardY}, kCardSize);
    engine::GameObject& winBottom = UiObject(successPart, "Bottom", {0, -kCardY}, kCardSize);
    popup.successTitleText = &AddText(UiObject(winTop, "Title", {-30, 140}, {700, 100}), kLevelComplete, 72);
    // (i - 1) * 170 puts the stars at -170, 0 and 170; being 150 wide, they have 20 between them.
    for (int i = 0; i < 3; ++i)
        popup.starImages[static_cast<std::size_t>(i)] =
            &AddSprite(UiObject(winTop, "Star", {static_cast<float>(i - 1) * 170, 5}, {150, 150}), "star-off",
                       engine::Color{1, 1, 1, 1});
    popup.goalText = &AddText(UiObject(winTop, "Goal", {0, -130}, {940, 56}), "", 40, ink.softText);
    popup.successStatsText =
        &AddText(UiObject(winBottom, "Stats", {0, 140}, {940, 56}), "", 38, ink.softText);
    // Has the same "restart" id as the failure variant's button. ShowClass leaves one area active,
    // so the id stands for the one control on show.
    AddButton(winBottom, "KeepPlaying", "restart", "KEEP PLAYING", {-235, -20}, {430, 120}, kQuietButtonColor)
        .onClick = [self] {
        if (self) self->OnRestartClick();
    };
    AddButton(winBottom, "NextLevel", "next-level", "NEXT LEVEL", {235, -20}, {430, 120}).onClick = [self] {
        if (self) self->OnNextLevelClick();
    };
    // Built hidden, as the failure variant is the one left showing until ShowClass chooses.
    successPart.SetActive(false);

    // Sits on the shared top card and not in either area, so one control closes both variants and
    // hideClass tells them apart.
    AddCloseButton(top).onClick = [self] {
        if (self) self->hideClass();
    };
}

}  // namespace quartet
