// Registers the game with an app: the "Game" scene and the templates its board is made of.
#pragma once

namespace engine {
class App;
}

namespace quartet {

void RegisterQuartet(engine::App& app);

}  // namespace quartet
