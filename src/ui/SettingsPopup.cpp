// The settings popup's switches, opening and closing.
#include "ui/SettingsPopup.h"

#include "game/Board.h"
#include "game/Jel.h"
#include "platform/App.h"
#include "platform/GameObject.h"
#include "platform/Tweens.h"
#include "state/CurrentGame.h"
#include "state/StoredGames.h"
#include "ui/FTUE.h"
#include "ui/SceneTransition.h"
#include "ui/ScreenParts.h"
#include "ui/Sounds.h"

namespace quartet {

void SettingsPopup::show() {
    if (SettingsPopup* popup = create()) popup->showClass();
}

SettingsPopup* SettingsPopup::create() { return screen::CreatePopup<SettingsPopup>("SettingsPopup"); }

void SettingsPopup::showClass() {
    versionText->text = engine::app().version();
    Sounds::Play(SoundType::Click);
    vibrateImage->sprite = SpriteFor(CurrentGame::vibrate());
    soundImage->sprite = SpriteFor(CurrentGame::SoundFx());
    symbolsImage->sprite = SpriteFor(CurrentGame::ShowSymbols());
    motionImage->sprite = SpriteFor(CurrentGame::ReducedMotion());
    shareImage->sprite = SpriteFor(CurrentGame::SharePlayData());
    insideBgr->gameObject().localScale = {0.9f, 0.9f, 0.9f};
    screen::OpenPanel(*insideBgr);
}

// The switch is written before the click sounds, so switching sound off clicks silently.
void SettingsPopup::onSoundClick() {
    CurrentGame::SetSoundFx(!CurrentGame::SoundFx());
    soundImage->sprite = SpriteFor(CurrentGame::SoundFx());
    Sounds::Play(SoundType::Click);
}

void SettingsPopup::onVibrateClick() {
    CurrentGame::SetVibrate(!CurrentGame::vibrate());
    vibrateImage->sprite = SpriteFor(CurrentGame::vibrate());
    Sounds::Play(SoundType::Click);
}

void SettingsPopup::onSymbolsClick() {
    CurrentGame::SetShowSymbols(!CurrentGame::ShowSymbols());
    symbolsImage->sprite = SpriteFor(CurrentGame::ShowSymbols());
    Jel::RefreshLooks();
    Sounds::Play(SoundType::Click);
}

void SettingsPopup::onMotionClick() {
    CurrentGame::SetReducedMotion(!CurrentGame::ReducedMotion());
    motionImage->sprite = SpriteFor(CurrentGame::ReducedMotion());
    Jel::RefreshLooks();
    Sounds::Play(SoundType::Click);
}

void SettingsPopup::onShareClick() {
    CurrentGame::SetSharePlayData(!CurrentGame::SharePlayData());
    shareImage->sprite = SpriteFor(CurrentGame::SharePlayData());
    Sounds::Play(SoundType::Click);
}

void SettingsPopup::onHowToClick() {
    Sounds::Play(SoundType::Click);
    howToPanel->SetActive(true);
}

void SettingsPopup::onBackClick() {
    Sounds::Play(SoundType::Click);
    howToPanel->SetActive(false);
}

void SettingsPopup::onReplayTutorialClick() {
    Sounds::Play(SoundType::Click);
    // On a board of its own: the game in progress waits, untouched, and comes back after it.
    if (Board* board = Board::Current()) board->StopSaving();
    StoredGames::ParkForTutorial();
    FTUE::SetFtueDone(false);
    SceneTransition::Reload(0);
}

void SettingsPopup::hideClass() {
    Sounds::Play(SoundType::Click);
    screen::ClosePopup(*this, *insideBgr);
}

void SettingsPopup::BuildTemplate(engine::GameObject& root) {
    using namespace screen;
    MakePopupCanvas(root);
    auto& popup = root.AddComponent<SettingsPopup>();
    AddVeil(root, 0.7f);

    engine::GameObject& panel = AddPanel(root, {860, 1100});
    popup.insideBgr = panel.GetComponent<engine::RectTransform>();
    AddText(UiObject(panel, "Title", {0, 430}, {700, 110}), "SETTINGS", 84);

    engine::Ref<SettingsPopup> self(&popup);
    auto addSwitch = [&](const std::string& label, const std::string& id, float y,
                         engine::Image*& shown) -> engine::Button& {
        AddText(UiObject(panel, label, {-110, y}, {460, 100}), label, 54, kOnPanel.text,
                engine::TextAlign::Left);
        engine::GameObject& toggle = UiObject(panel, id, {250, y}, {200, 100});
        shown = &AddSprite(toggle, popup.checkSprites[1]);
        return AddControl(toggle, id);
    };
    addSwitch("SOUND", "sound", 320, popup.soundImage).onClick = [self] {
        if (self) self->onSoundClick();
    };
    addSwitch("VIBRATION", "vibrate", 200, popup.vibrateImage).onClick = [self] {
        if (self) self->onVibrateClick();
    };
    addSwitch("SYMBOLS", "symbols", 80, popup.symbolsImage).onClick = [self] {
        if (self) self->onSymbolsClick();
    };
    addSwitch("REDUCED MOTION", "motion", -40, popup.motionImage).onClick = [self] {
        if (self) self->onMotionClick();
    };
    addSwitch("SHARE PLAY DATA", "share", -160, popup.shareImage).onClick = [self] {
        if (self) self->onShareClick();
    };

    AddButton(panel, "HowToPlay", "howto", "HOW TO PLAY", {0, -300}, {560, 110}).onClick = [self] {
        if (self) self->onHowToClick();
    };

    popup.versionText = &AddText(UiObject(panel, "Version", {0, -440}, {700, 70}), "", 40, kOnPanel.softText);
    AddCloseButton(panel).onClick = [self] {
        if (self) self->hideClass();
    };

    engine::GameObject& rules = AddPanel(root, {980, 1100});
    rules.GetComponent<engine::Image>()->raycastTarget = true;  // the switches behind stay untouched
    AddText(UiObject(rules, "Title", {0, 430}, {800, 110}), "HOW TO PLAY", 76);
    std::vector<std::string> lines{"Swipe to slide every block", "Same colors touching across a border blast",
                                   "The survivors grow into the freed quarters",
                                   "A full board with no match ends the game"};
#ifndef __EMSCRIPTEN__
    lines.push_back("Arrow keys or WASD also swipe");
#endif
    float y = 280;
    for (const std::string& line : lines) {
        popup.ruleTexts.push_back(&AddText(UiObject(rules, "Rule", {0, y}, {920, 90}), line, 36));
        y -= 110;
    }
    AddButton(rules, "ReplayTutorial", "tutorial", "REPLAY TUTORIAL", {0, -290}, {620, 110}).onClick =
        [self] {
            if (self) self->onReplayTutorialClick();
        };
    AddButton(rules, "Back", "back", "BACK", {0, -430}, {360, 110}, kQuietButtonColor).onClick = [self] {
        if (self) self->onBackClick();
    };
    rules.SetActive(false);
    popup.howToPanel = &rules;
}

}  // namespace quartet
