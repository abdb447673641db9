// SDL's linear stretch of many surfaces at once, the one SDL's software renderer makes a stretched
// copy with.
#pragma once

#include <SDL.h>

#include <utility>
#include <vector>

namespace engine::sdl {

// Stretches each job's source over the whole of its target. Many jobs are spread over a few
// threads (each surface is its own); where the system makes fewer threads, this one does the rest.
void StretchAll(const std::vector<std::pair<SDL_Surface*, SDL_Surface*>>& jobs);

}  // namespace engine::sdl
