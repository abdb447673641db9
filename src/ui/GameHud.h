// The game screen's HUD, over the board: coins top left, gear top right, BEST and the best score
// under them, the score large, the level button and restart at the bottom, and what shows over the
// board now and then (the game-over banner, the level's message, the not-saved notice, the combo
// banners). Its texts and objects are handed to the level.
#pragma once

namespace engine {
class Scene;
}

namespace quartet {

class Level;

void BuildGameHud(engine::Scene& scene, Level& level);

}  // namespace quartet
