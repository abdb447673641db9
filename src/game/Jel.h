// One jelly piece: its size, color, rotation and reverse flag, the sides of its cell that it
// touches (derived from those), and the parts of its template that draw, animate and throw it.
#pragma once

#include <optional>
#include <vector>

#include "game/DirectionEnum.h"
#include "game/JelSize.h"
#include "game/rules/BoardModel.h"
#include "platform/Component.h"

namespace engine {
class MeshRenderer;
class Animator;
class RigidBody;
class Collider;
}  // namespace engine

namespace quartet {

class GameConfig;
class JelGroup;

class Jel : public engine::Component {
public:
    JelSize size = JelSize::mini;
    int colorIndex = 1;
    int rotationIndex = 0;
    std::vector<DirectionEnum> directions{DirectionEnum::right, DirectionEnum::up};
    engine::MeshRenderer* mesh = nullptr;
    JelGroup* owner = nullptr;
    const GameConfig* config = nullptr;  // its group's: the colors, symbols and move speed
    int matchId = 0;
    engine::Animator* animator = nullptr;
    bool reverseStick = false;
    engine::RigidBody* rb = nullptr;
    engine::Collider* cl = nullptr;

    void Init(JelGroup* ownerParam, JelSize sizeParam, int colorIndexParam, int rotationIndexParam,
              bool isReverseParam);
    // `animate` and `reset` are accepted for the callers' sake and change nothing.
    void SetSize(bool isReverse, bool animate = false);
    void SetRotation(int rotationIndexParam, bool reset = false);
    void SetDirection();
    // The color, and the looks the player's switches choose: its symbol, motion or none.
    void SetColor();
    // Every piece of the scene, thrown ones too, takes the switches as they are now.
    static void RefreshLooks();

    // Fires the move trigger for travel toward `direction`, seen from the piece's own rotation.
    void AnimateMove(DirectionEnum direction, bool isStop);
    // The rules let this piece grow: it records the growth direction and the group gains the
    // added quarter, which pops in.
    void Expand(bool isReverse, const rules::Piece& added);

    // The sides a piece of this size touches before any rotation; nothing for an unknown size.
    static std::optional<std::vector<DirectionEnum>> BaseDirections(JelSize size, bool isReverse);
    // Every side turned `quarters` quarter turns clockwise, order kept.
    static std::vector<DirectionEnum> Rotated(const std::vector<DirectionEnum>& sides, int quarters);
};

}  // namespace quartet
