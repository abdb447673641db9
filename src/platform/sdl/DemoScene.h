// DemoScene: a small scene built from engine components only, in the shape the game's scene
// takes (camera, tray, wells, Shape -> Jel -> JelGroup -> Cell, a UI canvas), to develop and
// measure the renderer without the game. "Demo" is an 8 x 8 board where, after 0.6 s, a match
// blasts (thrown pieces, a particle burst, a floating "+40") while a group slides in and wobbles;
// "DemoPopup" adds a popup-like panel over it.
#pragma once

namespace engine {
class App;
}

namespace engine::sdl {

void RegisterDemoScenes(App& app);

}  // namespace engine::sdl
