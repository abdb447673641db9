// Registers each screen's template with the builder its class provides.
#include "ui/Screens.h"

#include "platform/App.h"
#include "ui/LevelSelector.h"
#include "ui/LevelSelectorItem.h"
#include "ui/NewGamePopup.h"
#include "ui/ResultPopup.h"
#include "ui/SceneTransition.h"
#include "ui/SettingsPopup.h"

namespace quartet {

void RegisterScreens(engine::App& app) {
    app.templates().Register("ResultPopup", ResultPopup::BuildTemplate);
    app.templates().Register("NewGamePopup", NewGamePopup::BuildTemplate);
    app.templates().Register("SettingsPopup", SettingsPopup::BuildTemplate);
    app.templates().Register("LevelSelector", LevelSelector::BuildTemplate);
    app.templates().Register("LevelSelectorItem", LevelSelectorItem::BuildTemplate);
    app.templates().Register("SceneTransition", SceneTransition::BuildTemplate);
}

}  // namespace quartet
