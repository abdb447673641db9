// The game's look, given to a renderer: the sky, the board's meshes, the jelly and the icons.
// Every program that draws the game (the window, the browser, screenshots, tests) starts here.
#pragma once

namespace engine::sdl {
class SceneRenderer;
}

namespace quartet::look {

void UseGameLook(engine::sdl::SceneRenderer& renderer);

}  // namespace quartet::look
