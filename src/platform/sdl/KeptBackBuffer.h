// GlBackBufferKept: whether an OpenGL renderer's window keeps its pixels from one swap to the next, so that a
// frame can be drawn only where it differs from the last (KeptFrame).
#pragma once

#include <SDL.h>

namespace engine::sdl {

// Mesa's CPU rasterizers (llvmpipe, softpipe) draw into one back buffer in the program's own
// memory, which a swap copies out to the X window and the offscreen driver's never sends
// anywhere: what a frame leaves there is what the next one finds. A GPU's swap chain hands out
// buffers that hold an older frame or nothing, and the GL of other window systems is not known
// to keep them: false there. Asks the renderer's own context, which must be current.
bool GlBackBufferKept(SDL_Renderer* renderer);

}  // namespace engine::sdl
