// Registers each screen's template with the builder its class provides.
#include "ui/Screens.h"

#include "game/GameScreens.h"
#include "platform/App.h"
#include "ui/FTUE.h"
#include "ui/LeaderboardPopup.h"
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

// The screens behind what the game asks of them.
class ScreensOfTheGame : public GameScreens {
public:
    bool TutorialDone() override { return FTUE::FtueDone(); }
    void TutorialSwipe(InputManager::Direction direction) override { FTUE::Swipe(direction); }
    bool ResultShown() override { return ResultPopup::IsActive(); }
    void ShowResult(bool success) override { ResultPopup::Show(success); }
    void PlaySound(SoundType type) override { Sounds::Play(type); }
    void AskNewGame() override { NewGamePopup::show(); }
    // A restart goes through the result popup's own EndAndRestart, not through NewGamePopup, which
    // AskNewGame opens to put the question first.
    void StartNewGame() override { ResultPopup::EndAndRestart(); }
};

}  // namespace

// The names are a contract: SettingsPopup::create and StatsPopup::Show ask for their popups by
// these exact strings, and without a matching template they get nullptr and the screen quietly
// does not open. A renamed template has to be renamed in both places.
void RegisterScreens(engine::App& app) {
    // Ownership of the adapter passes on here. It holds no state of its own and forwards each call
    // to a static function of a screen.
    GameScreens::Use(app, std::make_unique<ScreensOfTheGame>());
    app.templates().Register("ResultPopup", ResultPopup::BuildTemplate);
    app.templates().Register("NewGamePopup", NewGamePopup::BuildTemplate);
    app.templates().Register("SettingsPopup", SettingsPopup::BuildTemplate);
    app.templates().Register("StatsPopup", StatsPopup::BuildTemplate);
    app.templates().Register("LeaderboardPopup", LeaderboardPopup::BuildTemplate);
    app.templates().Register("LevelSelector", LevelSelector::BuildTemplate);
    app.templates().Register("LevelSelectorItem", LevelSelectorItem::BuildTemplate);
    app.templates().Register("SceneTransition", SceneTransition::BuildTemplate);
}

}  // namespace quartet
