// BoardLook: the styles of the board's meshes. "board-tray" is the rounded plate under the
// cells, lighter at its rim, with a drop shadow; "cell-well" is each cell's sunken well, darker
// along its top edge. A mesh whose color stays the default white takes the palette's own.
#pragma once

#include "platform/Rendering.h"
#include "platform/sdl/Painters.h"

namespace quartet::look {

engine::sdl::MeshStyle TrayStyle(const engine::MeshRenderer& mesh);
engine::sdl::MeshStyle WellStyle(const engine::MeshRenderer& mesh);

}  // namespace quartet::look
