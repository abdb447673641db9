// Registers the game's painters with the renderer, by the names the game scene uses.
#include "look/GameLook.h"

#include <memory>

#include "game/Palette.h"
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
    renderer.SetPiecePainter("jelly-quarter", std::make_unique<engine::sdl::JellyPainter>(renderer.Batch()));
    for (const std::string& name : engine::sdl::BuiltInSprites())
        renderer.SetSprite(name, [name](engine::sdl::ShapeBatch& batch, const engine::sdl::SpriteBox& box,
                                        engine::Color tint, const std::function<void()>& flush) {
            engine::sdl::DrawSprite(batch, name, box, tint, flush);
        });
}

}  // namespace quartet::look
