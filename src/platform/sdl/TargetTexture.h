// Destroying a texture the renderer has drawn into.
#pragma once

#include <SDL.h>

namespace engine::sdl {

// Destroys a target texture so that nothing keeps its pixels. SDL's OpenGL renderers draw into a
// texture through one framebuffer object per texture size, kept for the renderer's life, and the
// driver keeps a deleted texture alive while such a framebuffer still holds it: every size a
// window passed through would keep one. The texture is taken off its framebuffer first.
void DestroyTargetTexture(SDL_Renderer* renderer, SDL_Texture* texture);

}  // namespace engine::sdl
