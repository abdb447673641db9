// Has the browser's GPU process prepare, while the game starts, what the first frame draws with.
#pragma once

#include <SDL.h>

namespace engine::web {

// Where the warm-up draws: into a small target texture (as layers, sprites and pictures are drawn),
// or into the canvas itself, which marks the canvas as changed.
enum class WarmUpInto { Texture, Canvas };

// Draws one pixel with each program, blend mode and texture filter the game's frames use, and sends
// it to the GPU process at once. A browser that draws WebGL in software prepares each such drawing
// state the first time it is drawn with, and the first frame's commit waits for all of that (50 ms
// or more in headless chromium); warmed up here, most of that work runs beside the game's start-up.
// Into the canvas, it must be followed by a whole frame in the same task, which covers its pixel
// before the canvas is shown.
void WarmUpDrawing(SDL_Renderer* renderer, WarmUpInto into);

}  // namespace engine::web
