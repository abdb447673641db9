// The templates of the game's screens ("ResultPopup", "NewGamePopup", "SettingsPopup", "LevelSelector" and
// "SceneTransition"), and the screens behind what the game asks of them (GameScreens).
#pragma once

namespace engine {
class App;
}

namespace quartet {

void RegisterScreens(engine::App& app);

}  // namespace quartet
