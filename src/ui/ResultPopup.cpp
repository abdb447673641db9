// The result popup: its two variants, the count-up, the percentile formula and the restart.
#include "ui/ResultPopup.h"

#include <algorithm>
#include <cmath>

#include "game/Board.h"
#include "game/Cell.h"
#include "game/GridPos.h"
#include "game/Level.h"
#include "platform/App.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Tweens.h"
#include "state/CurrentGame.h"
#include "state/QuillAnalytics.h"
#include "ui/SceneTransition.h"
#include "ui/ScreenParts.h"
#include "ui/Sounds.h"

namespace quartet {

namespace {

struct ResultPopupStatics {
    bool IsActive = false;
    float appearDelay = 0;
};

ResultPopupStatics& Statics() { return engine::app().Static<ResultPopupStatics>(); }

constexpr const char* kGameOver = "GAME OVER!";
constexpr float kGameOverVeilAlpha = 0.45f;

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
    double p = 1 + 98 * (1 - std::exp(-0.0003117 * std::pow(static_cast<double>(score), 0.9849)));
    return std::min(p, 99.0);
}

int ResultPopup::tempScore() const { return engine::ParseInt(score->text).value_or(0); }

void ResultPopup::SetTempScore(int value) {
    // Only the text counts: the store already holds the final score.
    if (value == tempScore()) return;
    score->text = engine::FormatInt(value);
}

void ResultPopup::ShowClass(bool _success) {
    SetIsActive(true);
    success = _success;
    if (success) {
        Sounds::Play(SoundType::Complete);
        successArea->SetActive(true);
        failArea->SetActive(false);
        successTitleText->text = kGameOver;
    } else {
        Sounds::Play(SoundType::Fail);
        successArea->SetActive(false);
        failArea->SetActive(true);
        failTitleText->text = kGameOver;

        const int finalScore = CurrentGame::score();
        const int best = CurrentGame::bestScore();
        earnedCoins = finalScore / 100;
        beatPercentage->text =
            engine::FormatInt(static_cast<long long>(CalculatePercentile(finalScore))) + "%";
        earnedText->text = "+" + engine::FormatInt(earnedCoins);
        if (scoreTitle) {
            if (finalScore == best) {
                scoreTitle->text = "NEW BEST SCORE";
                bestScoreBgr->color = bestScoreColor;
            } else {
                scoreTitle->text = "SCORE";
            }
        }
        if (highScore) highScore->text = engine::FormatInt(best);
        score->text = "0";
        StartCountUp(finalScore);
    }

    const float delay = appearDelay();
    insideBgr->gameObject().localScale = {0, 0, 0};
    // Light enough that the final board shows round the panel: it is the reason the game ended.
    engine::tweens::Fade(*bgr, kGameOverVeilAlpha, 0.2f)->SetUpdate(true)->SetDelay(delay);
    screen::OpenPanel(*insideBgr, delay);
}

void ResultPopup::StartCountUp(int to) {
    // Runs on scaled time, so the scene transition's freeze stops it where it stands.
    engine::Ref<ResultPopup> self(this);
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

void ResultPopup::OnRestartClick() { EndAndRestart(success, earnedCoins); }

void ResultPopup::EndAndRestart(bool completed, int coins) {
    CurrentGame::AddMoney(coins);
    Sounds::Play(SoundType::Click);
    SetIsActive(false);
    if (completed) {
        QuillAnalytics::LevelCompleted(Level::selectedIndex());
    } else {
        Board::ClearForNewGame();
        QuillAnalytics::LevelFailed(Level::selectedIndex());
    }
    SceneTransition::Reload(0);
}

void ResultPopup::hideClass() {
    SetIsActive(false);
    // The board stays full behind it: say why swipes do nothing and what to do.
    if (Level* level = Level::Instance(); level && level->gameOverBanner && !success)
        level->gameOverBanner->SetActive(true);
    screen::ClosePopup(*this, *insideBgr);
}

void ResultPopup::BuildTemplate(engine::GameObject& root) {
    using namespace screen;
    MakePopupCanvas(root);
    auto& popup = root.AddComponent<ResultPopup>();
    popup.bgr = &AddVeil(root, 0);

    engine::GameObject& panel = AddPanel(root, {900, 1240});
    popup.insideBgr = panel.GetComponent<engine::RectTransform>();

    engine::GameObject& fail = UiObject(panel, "failArea", {0, 60}, {900, 1000});
    popup.failArea = &fail;
    popup.failTitleText = &AddText(UiObject(fail, "Title", {0, 430}, {700, 120}), kGameOver, 84);
    AddText(UiObject(fail, "Reason", {0, 345}, {800, 60}), "NO MOVES LEFT", 50, kOnPanel.softText);

    engine::GameObject& scoreArea = UiObject(fail, "ScoreArea", {0, 150}, {740, 300});
    popup.bestScoreBgr = &AddImage(scoreArea, kQuietButtonColor, 48);
    popup.scoreTitle = &AddText(UiObject(scoreArea, "ScoreTitle", {0, 90}, {700, 70}), "SCORE", 48);
    popup.score = &AddText(UiObject(scoreArea, "Score", {0, -30}, {700, 160}), "0", 140);

    AddText(UiObject(fail, "BestLabel", {-200, -70}, {340, 60}), "BEST", 44, kOnPanel.softText);
    popup.highScore = &AddText(UiObject(fail, "HighScore", {-200, -135}, {340, 80}), "0", 68);
    AddText(UiObject(fail, "BeatLabel", {200, -70}, {340, 60}), "BETTER THAN", 44, kOnPanel.softText);
    popup.beatPercentage = &AddText(UiObject(fail, "BeatPercentage", {200, -135}, {340, 80}), "1%", 68);

    engine::GameObject& coin = UiObject(fail, "Coin", {-60, -280}, {90, 90});
    AddSprite(coin, "coin");
    popup.earnedText = &AddText(UiObject(fail, "Earned", {90, -280}, {180, 90}), "+0", 72, kOnPanel.text,
                                engine::TextAlign::Left);

    engine::GameObject& successPart = UiObject(panel, "successArea", {0, 60}, {900, 1000});
    popup.successArea = &successPart;
    popup.successTitleText = &AddText(UiObject(successPart, "Title", {0, 200}, {800, 120}), kGameOver, 96);
    successPart.SetActive(false);

    engine::Ref<ResultPopup> self(&popup);
    AddButton(panel, "Restart", "restart", "RESTART", {0, -500}, {520, 140}).onClick = [self] {
        if (self) self->OnRestartClick();
    };
    AddCloseButton(panel).onClick = [self] {
        if (self) self->hideClass();
    };
}

}  // namespace quartet
