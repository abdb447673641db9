// Piece set-up and geometry.
#include "game/Jel.h"

#include <algorithm>
#include <cstddef>

#include "game/GameConfig.h"
#include "game/JelGroup.h"
#include "game/PieceKinds.h"
#include "platform/App.h"
#include "platform/GameObject.h"
#include "platform/Rendering.h"
#include "platform/Tweens.h"
#include "state/CurrentGame.h"

namespace quartet {

std::optional<std::vector<DirectionEnum>> Jel::BaseDirections(JelSize size, bool isReverse) {
    const PieceSize* row = SizeRow(size);
    if (!row) return std::nullopt;
    const auto& sides = isReverse ? row->reverseSides : row->sides;
    // Only the first sideCount entries of the table row are sides of this size.
    return std::vector<DirectionEnum>(sides.begin(),
                                      sides.begin() + static_cast<std::ptrdiff_t>(row->sideCount));
}

std::vector<DirectionEnum> Jel::Rotated(const std::vector<DirectionEnum>& sides, int quarters) {
    std::vector<DirectionEnum> out;
    out.reserve(sides.size());
    for (DirectionEnum d : sides) out.push_back(TurnClockwise(d, quarters));
    return out;
}

void Jel::Init(JelGroup* ownerParam, JelSize sizeParam, int colorIndexParam, int rotationIndexParam,
               bool isReverseParam) {
    owner = ownerParam;
    config = owner ? owner->config : nullptr;
    if (mesh) {
        // The look draws the quarter with this piece's motion, joined with its group's quarters.
        mesh->piece = &gameObject();
        mesh->group = owner ? &owner->gameObject() : nullptr;
    }
    size = sizeParam;
    colorIndex = colorIndexParam;
    reverseStick = isReverseParam;
    SetSize(isReverseParam);
    SetRotation(rotationIndexParam);
    SetColor();
}

void Jel::SetSize(bool isReverse, bool /*animate*/) {
    // An unknown size leaves the previous sides as they are.
    if (auto base = BaseDirections(size, isReverse)) directions = std::move(*base);
    // Each size names the mesh that draws it.
    if (const PieceSize* row = SizeRow(size); row && mesh && mesh->mesh != row->mesh) mesh->mesh = row->mesh;
}

// Turns the current list, not the base one, so a second call turns it again; SetSize has to refill
// the list first. With rotationIndex 1, {right, up} becomes {down, right}.
void Jel::SetDirection() { directions = Rotated(directions, rotationIndex); }

void Jel::SetRotation(int rotationIndexParam, bool /*reset*/) {
    rotationIndex = rotationIndexParam;
    SetDirection();
    // Relative to the template's orientation: each quarter turn about the piece's X axis turns the
    // drawn quarter one quarter clockwise on screen. Lands on the tween's first update.
    engine::Vec3 euler = gameObject().localEulerAngles();
    // Adds to the angle the object has now, so a repeated call would turn the drawing further.
    // Init calls this once on a fresh instance.
    euler.x += static_cast<float>(rotationIndex) * 90.0f;
    engine::tweens::LocalRotate(gameObject(), euler, 0);
}

void Jel::SetColor() {
    if (!mesh || !config) return;
    if (const engine::Color* c = config->ColorOf(colorIndex)) mesh->material().color = *c;
    const auto& symbols = config->symbols;
    const bool shown =
        CurrentGame::ShowSymbols() && colorIndex >= 1 && colorIndex <= static_cast<int>(symbols.size());
    mesh->symbol = shown ? symbols[static_cast<std::size_t>(colorIndex - 1)] : "";
    mesh->still = CurrentGame::ReducedMotion();
}

void Jel::RefreshLooks() {
    for (Jel* jel : engine::app().scene().FindAll<Jel>()) jel->SetColor();
}

void Jel::AnimateMove(DirectionEnum direction, bool isStop) {
    if (!animator) return;
    animator->SetFloat("speed", config ? config->moveAnimationSpeed : 1.0f);
    int d = ((static_cast<int>(direction) + rotationIndex) % 4 + 4) % 4;
    // Seen from the piece, which is turned by its rotation: 0 right, 1 up, 2 left, 3 down.
    static constexpr DirectionEnum kSideOf[4] = {DirectionEnum::right, DirectionEnum::up, DirectionEnum::left,
                                                 DirectionEnum::down};
    DirectionEnum a = kSideOf[d];
    if (isStop) a = TurnClockwise(a, 2);
    animator->SetTrigger(NameOf(a) + (isStop ? "_stop" : ""));
}

void Jel::Expand(bool isReverse, const rules::Piece& added) {
    reverseStick = isReverse;
    SetSize(isReverse, false);
    SetDirection();
    if (owner)
        owner->CreateJell(static_cast<JelSize>(added.size), added.rotation, added.color, added.reverse, true);
}

}  // namespace quartet
