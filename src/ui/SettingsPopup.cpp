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

// Reads every switch from the stored settings at each opening, as the template's sprites are mere
// placeholders.
void SettingsPopup::showClass() {
    versionText->text = engine::app().version();
    Sounds::Play(SoundType::Click);
    vibrateImage->sprite = SpriteFor(CurrentGame::vibrate());
    soundImage->sprite = SpriteFor(CurrentGame::SoundFx());
    symbolsImage->sprite = SpriteFor(CurrentGame::ShowSymbols());
    motionImage->sprite = SpriteFor(CurrentGame::ReducedMotion());
    shareImage->sprite = SpriteFor(CurrentGame::SharePlayData());
    // Has to follow the sprites above: without a sound device it overrides the sound switch's
    // picture with the off one.
    ShowWhatTheMachineHas();
    // The panel starts slightly shrunk before OpenPanel takes over, where the STATS panel starts
    // from nothing.
    insideBgr->gameObject().localScale = {0.9f, 0.9f, 0.9f};
    screen::OpenPanel(*insideBgr);
}

namespace {
// With all five rows shown they lie at 320, 200, 80, -40 and -160. Rows are 110 high, so the last
// ends at -215, just above the HOW TO PLAY button, whose top is at -245. A sixth row would land on
// that button.
constexpr float kFirstRowY = 320;
constexpr float kRowStep = 120;
}  // namespace

// Runs once while the template is built and again at each opening, so a change in what the machine
// offers shows the next time the popup opens.
void SettingsPopup::ShowWhatTheMachineHas() {
    const bool sound = engine::app().audio().HasDevice();
    // Just the picture changes; the stored setting stays, and shows again once there is a device.
    if (!sound) soundImage->sprite = SpriteFor(false);
    if (soundLabel) soundLabel->text = sound ? "SOUND" : "NO SOUND DEVICE";
    if (auto* control = soundImage->GetComponent<engine::Button>()) control->interactable = sound;
    if (vibrateRow) vibrateRow->SetActive(engine::app().haptics().CanVibrate());
    float y = kFirstRowY;
    for (engine::GameObject* row : switchRows) {
        // A hidden row is skipped without lowering y, which is what closes the gap: with vibration
        // hidden, SYMBOLS moves from 80 up to 200.
        if (!row->activeSelf()) continue;
        row->GetComponent<engine::RectTransform>()->anchoredPosition.y = y;
        y -= kRowStep;
    }
}

// The switch is written before the click sounds, so switching sound off clicks silently.
void SettingsPopup::onSoundClick() {
    CurrentGame::SetSoundFx(!CurrentGame::SoundFx());
    // The sprite comes from the setting read back, not from the value just written, so the picture
    // agrees with what CurrentGame holds.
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
    // Refreshed after the setting is written, so that the pieces pick up the new value and not the
    // old one.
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
    // The switches' panel stays active underneath, so BACK has nothing to rebuild and merely hides
    // the rules.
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
    // The order counts. The board stops saving before its game is parked, so that it cannot write
    // over the store afterwards, and the done flag is cleared before the reload, because the
    // reloaded scene goes by it.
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

    // Each handler checks this reference first, so a click that arrives after the popup is gone
    // does nothing.
    engine::Ref<SettingsPopup> self(&popup);
    // A row: the label on the left, the switch on the right; ShowWhatTheMachineHas places it.
    auto addSwitch = [&](const std::string& label, const std::string& id, engine::Image*& shown,
                         engine::GameObject*& row) -> engine::Button& {
        row = &UiObject(panel, id + "-row", {0, 0}, {800, 110});
        // The order of the addSwitch calls is the order of the rows on screen, since the placing
        // loop walks this list.
        popup.switchRows.push_back(row);
        // In a row 800 wide the label spans -400 to 200 and the switch 220 to 400, which leaves 20
        // between them. A wider label box would run under the switch.
        engine::Text& text = AddText(UiObject(*row, label, {-100, 0}, {kLabelWidth, 100}), label, kLabelSize,
                                     kOnPanel.text, engine::TextAlign::Left);
        // This label alone is kept, because its words change when there is no sound device.
        if (id == "sound") popup.soundLabel = &text;
        engine::GameObject& toggle = UiObject(*row, id, {310, 0}, {180, 100});
        shown = &AddSprite(toggle, popup.checkSprites[1]);
        return AddControl(toggle, id);
    };
    // Takes the rows that need no field of their own; they are still reached through switchRows.
    engine::GameObject* row = nullptr;
    addSwitch("SOUND", "sound", popup.soundImage, popup.soundRow).onClick = [self] {
        if (self) self->onSoundClick();
    };
    addSwitch("VIBRATION", "vibrate", popup.vibrateImage, popup.vibrateRow).onClick = [self] {
        if (self) self->onVibrateClick();
    };
    addSwitch("SYMBOLS", "symbols", popup.symbolsImage, row).onClick = [self] {
        if (self) self->onSymbolsClick();
    };
    addSwitch("REDUCED MOTION", "motion", popup.motionImage, row).onClick = [self] {
        if (self) self->onMotionClick();
    };
    addSwitch("SHARE PLAY DATA", "share", popup.shareImage, row).onClick = [self] {
        if (self) self->onShareClick();
    };
    // Needs the sound image and all the rows to exist, so it comes after the last addSwitch.
    popup.ShowWhatTheMachineHas();

    AddButton(panel, "HowToPlay", "howto", "HOW TO PLAY", {0, -300}, {560, 110}).onClick = [self] {
        if (self) self->onHowToClick();
    };

    // Stays empty until showClass writes the version.
    popup.versionText = &AddText(UiObject(panel, "Version", {0, -440}, {700, 70}), "", 40, kOnPanel.softText);
    AddCloseButton(panel).onClick = [self] {
        if (self) self->hideClass();
    };

    engine::GameObject& rules = AddPanel(root, {980, 1400});
    rules.GetComponent<engine::Image>()->raycastTarget = true;  // the switches behind stay untouched
    AddText(UiObject(rules, "Title", {0, 600}, {800, 110}), "HOW TO PLAY", 76);
    // Each rule beside a small picture of it, drawn as the board draws its wells and pieces.
    struct Rule {
        const char* picture;
        const char* line;
        float height = 120;  // the chain's three cells in a lower box, to keep its width
    };
    const Rule pictured[] = {
        {"rule-quarters", "Every block is four quarters\nof one to four colors"},
        {"rule-blast", "Swipe to slide every block:\nsame colors that touch blast"},
        {"rule-growth", "The survivors grow into\nthe freed quarters"},
        {"rule-chain", "One swipe can set off a chain:\neach blast in it scores more", 88},
    };
    // The four pictured rules lie at 450, 300, 150 and 0. Each picture spans -460 to -200 and its
    // text -185 to 435, so they stay 15 apart.
    float y = 450;
    for (const Rule& rule : pictured) {
        AddSprite(UiObject(rules, rule.picture, {-330, y}, {260, rule.height}), rule.picture,
                  engine::Color{1, 1, 1, 1});
        popup.ruleTexts.push_back(&AddText(UiObject(rules, "Rule", {125, y}, {620, 120}), rule.line, 36,
                                           kOnPanel.text, engine::TextAlign::Left));
        y -= 150;
    }
    std::vector<std::string> lines{"A full board with no match ends the game"};
#ifndef __EMSCRIPTEN__
    lines.push_back("Arrow keys or WASD also swipe");
#endif
    // Continues one step below the last pictured rule. The plain lines lie at -150 and, with the
    // keyboard hint, -230; a third at -310 would touch the REPLAY TUTORIAL button, whose top is at
    // -345.
    y = -150;
    for (const std::string& line : lines) {
        popup.ruleTexts.push_back(&AddText(UiObject(rules, "Rule", {0, y}, {920, 70}), line, 36));
        y -= 80;
    }
    AddButton(rules, "ReplayTutorial", "tutorial", "REPLAY TUTORIAL", {0, -400}, {620, 110}).onClick =
        [self] {
            if (self) self->onReplayTutorialClick();
        };
    AddButton(rules, "Back", "back", "BACK", {0, -560}, {360, 110}, kQuietButtonColor).onClick = [self] {
        if (self) self->onBackClick();
    };
    // Hidden from the start, so the popup opens on its switches; onHowToClick and onBackClick flip
    // it through the pointer kept below.
    rules.SetActive(false);
    popup.howToPanel = &rules;
}

}  // namespace quartet
