// SceneChanges: whether a frame would look like the one last drawn, so that an idle board is not
// drawn again. It keeps a digest of what the renderer reads (the output size and, of every active
// object that draws, its transform and the fields of its meshes, texts, images, rectangles, canvas
// groups and cameras), and counts as changed whatever changes by time alone: a live tween, a
// particle burst still in the air, a thrown body, a group the renderer still animates.
#pragma once

#include <cstdint>

#include "platform/App.h"
#include "platform/Math.h"

namespace engine::sdl {

class SceneChanges {
public:
    // True when the frame must be drawn; `animating`: the renderer's own effects are running.
    bool Changed(App& app, Vec2 outputSize, bool animating);
    // The next frame is drawn whatever it shows (the window was uncovered, the target lost).
    void Forget() { known_ = false; }

private:
    bool known_ = false;
    std::uint64_t last_ = 0;
};

}  // namespace engine::sdl
