// The new-game question: opening, the two answers and closing.
#include "ui/NewGamePopup.h"

#include "platform/App.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Tweens.h"
#include "state/CurrentGame.h"
#include "ui/ResultPopup.h"
#include "ui/ScreenParts.h"
#include "ui/Sounds.h"

namespace quartet {

// Asks before the game in play is given up. Confirming hands over to ResultPopup::EndAndRestart,
// while cancelling fades the veil and closes the panel. Both answers set closing_, which is not
// lowered again, so the first one wins and later presses do nothing. Until then the score text
// follows the current score on each update.
void NewGamePopup::show() {
    if (NewGamePopup* popup = create()) popup->showClass();
}

NewGamePopup* NewGamePopup::create() { return screen::CreatePopup<NewGamePopup>("NewGamePopup"); }

void NewGamePopup::showClass() {
    Sounds::Play(SoundType::Click);
    scoreText->text = engine::FormatInt(CurrentGame::score());
    // Zero scale first, so the panel isn't seen at full size before OpenPanel brings it in.
    insideBgr->gameObject().localScale = {0, 0, 0};
    engine::tweens::Fade(*bgr, screen::kPopupVeilAlpha, 0.2f)->SetUpdate(true);
    screen::OpenPanel(*insideBgr);
}

void NewGamePopup::OnUpdate() {
    // Confirming wipes the stored score; without this test the question could show the wiped value
    // while it is still on the screen.
    if (!closing_) scoreText->text = engine::FormatInt(CurrentGame::score());
}

void NewGamePopup::onConfirmClick() {
    if (closing_) return;
    closing_ = true;
    // The game in play ends as a loss would: its coins are earned, its failure reported.
    ResultPopup::EndAndRestart();
}

void NewGamePopup::hideClass() {
    if (closing_) return;
    // Set before the close begins, so a confirm pressed during the closing can't end the game
    // after all.
    closing_ = true;
    Sounds::Play(SoundType::Click);
    engine::tweens::Fade(*bgr, 0, 0.3f)->SetUpdate(true);
    screen::ClosePopup(*this, *insideBgr);
}

void NewGamePopup::BuildTemplate(engine::GameObject& root) {
    using namespace screen;
    MakePopupCanvas(root);
    auto& popup = root.AddComponent<NewGamePopup>();
    popup.bgr = &AddVeil(root, 0);

    engine::GameObject& panel = AddPanel(root, {860, 760});
    popup.insideBgr = panel.GetComponent<engine::RectTransform>();
    AddText(UiObject(panel, "Title", {0, 250}, {760, 110}), "NEW GAME?", 88);
    AddText(UiObject(panel, "ScoreLabel", {0, 125}, {700, 60}), "SCORE", 44, kOnPanel.softText);
    popup.scoreText = &AddText(UiObject(panel, "Score", {0, 40}, {700, 110}), "0", 100);

    // The clicks hold a Ref and test it, so a press that comes after the popup has gone does
    // nothing.
    engine::Ref<NewGamePopup> self(&popup);
    AddButton(panel, "Confirm", "confirm", "NEW GAME", {0, -120}, {560, 130}).onClick = [self] {
        if (self) self->onConfirmClick();
    };
    AddButton(panel, "Cancel", "close", "CANCEL", {0, -270}, {560, 110}, kQuietButtonColor).onClick = [self] {
        if (self) self->hideClass();
    };
}

}  // namespace quartet
