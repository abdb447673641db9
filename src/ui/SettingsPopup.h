// SettingsPopup: the sound, vibration, symbols, reduced-motion and share-play-data switches, HOW TO PLAY (the
// rules and a replay of the tutorial) and the application's version. Each switch acts on the stored setting
// at once and shows one of two sprites.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Rendering.h"

namespace quartet {

class SettingsPopup : public engine::Component {
public:
    engine::RectTransform* insideBgr = nullptr;
    std::array<std::string, 2> checkSprites{"check-off", "check-on"};
    engine::Image* soundImage = nullptr;
    engine::Image* vibrateImage = nullptr;
    engine::Image* symbolsImage = nullptr;
    engine::Image* motionImage = nullptr;
    engine::Image* shareImage = nullptr;
    engine::Text* versionText = nullptr;
    engine::Text* soundLabel = nullptr;
    // The switches' rows, top to bottom; a row for something the machine lacks is left out.
    engine::GameObject* soundRow = nullptr;
    engine::GameObject* vibrateRow = nullptr;
    std::vector<engine::GameObject*> switchRows;
    engine::GameObject* howToPanel = nullptr;  // the rules, over the switches while shown
    std::vector<engine::Text*> ruleTexts;      // the rules, then the keyboard hint where there is a keyboard
    bool soundFxState = false;  // kept for the scenes that set them; the popup does not use them
    bool showCountdown = false;

    static void show();
    // The popup made from the "SettingsPopup" template at the scene root, or nullptr without one.
    static SettingsPopup* create();
    void showClass();
    void onSoundClick();
    void onVibrateClick();
    // Symbols and reduced motion show on every piece at once, thrown ones too.
    void onSymbolsClick();
    void onMotionClick();
    // Whether play data goes to the studio's server.
    void onShareClick();
    void hideClass();
    void onHowToClick();
    void onBackClick();
    // The tutorial runs again: its done flag cleared, the scene reloaded as at the very first start.
    void onReplayTutorialClick();

    // Every switch's label is drawn in this size, the longest ("REDUCED MOTION") fitting its box.
    static constexpr float kLabelSize = 54;
    static constexpr float kLabelWidth = 600;

    // The "SettingsPopup" template: veil, panel, the four switches, the version and a close control.
    static void BuildTemplate(engine::GameObject& root);

private:
    const std::string& SpriteFor(bool on) const { return checkSprites[on ? 1 : 0]; }
    // Sound reads off, and cannot be switched, without a device; vibration shows only where
    // something vibrates; the rows that show close up.
    void ShowWhatTheMachineHas();
};

}  // namespace quartet
