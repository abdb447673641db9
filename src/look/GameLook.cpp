// Registers the game's painters with the renderer, by the names the game scene uses.
#include "look/GameLook.h"

#include <memory>
#include <set>
#include <string_view>

#include "game/Palette.h"
#include "game/PieceKinds.h"
#include "look/BoardLook.h"
#include "look/JellyPainter.h"
#include "look/VectorSprites.h"
#include "platform/sdl/SceneRenderer.h"

namespace quartet::look {

void UseGameLook(engine::sdl::SceneRenderer& renderer) {
    renderer.SetSky(palette::kSkyBottom, palette::kSkyTop);
    // The tray under the wells.
    renderer.SetMeshLook("board-tray", TrayStyle);
    renderer.SetMeshLook("cell-well", WellStyle);
    // One painter for each mesh the piece sizes name.
    std::set<std::string_view> pieceMeshes;
    for (const PieceSize& row : kPieceSizes)
        if (pieceMeshes.insert(row.mesh).second)
            renderer.SetPiecePainter(std::string(row.mesh), std::make_unique<JellyPainter>(renderer.Batch()));
    for (const std::string& name : BuiltInSprites())
        renderer.SetSprite(name, [name](engine::sdl::ShapeBatch& batch, const engine::sdl::SpriteBox& box,
                                        engine::Color tint, const std::function<void()>& flush) {
            DrawSprite(batch, name, box, tint, flush);
        });
}

}  // namespace quartet::look
