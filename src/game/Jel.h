// One jelly piece: its size, color, rotation and reverse flag, the sides of its cell that it
// touches (derived from those), and the parts of its template that draw, animate and throw it.
#pragma once

#include <optional>
#include <vector>

#include "game/DirectionEnum.h"
#include "game/JelSize.h"
#include "platform/Component.h"

namespace engine {
class MeshRenderer;
class Animator;
class RigidBody;
class Collider;
}  // namespace engine

namespace quartet {

class JelGroup;

class Jel : public engine::Component {
public:
    JelSize size = JelSize::mini;
    int colorIndex = 1;
    int rotationIndex = 0;
    std::vector<DirectionEnum> directions{DirectionEnum::right, DirectionEnum::up};
    engine::MeshRenderer* mesh = nullptr;
    JelGroup* owner = nullptr;
    int matchId = 0;
    engine::Animator* animator = nullptr;
    bool reverseStick = false;
    engine::RigidBody* rb = nullptr;
    engine::Collider* cl = nullptr;

    // The last match id handed out, for the whole run of the app.
    static int& _matchIdCounter();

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
    // Matches this piece against the pieces of the neighbouring group that is checking;
    // `cellDirection` is the side of this piece's cell that faces that group.
    void CheckMatch(const std::vector<Jel*>& others, DirectionEnum cellDirection);
    // Records the growth direction and adds a piece of this color in the next quarter that way
    // (clockwise when isReverse is false).
    void Expand(bool isReverse);
    // After 1 s: grows one size step and does what Expand does.
    void ExpandLater(bool isReverse);

    // The sides a piece of this size touches before any rotation; nothing for an unknown size.
    static std::optional<std::vector<DirectionEnum>> BaseDirections(JelSize size, bool isReverse);
    // Every side turned `quarters` quarter turns clockwise, order kept.
    static std::vector<DirectionEnum> Rotated(const std::vector<DirectionEnum>& sides, int quarters);

private:
    void Grow(bool isReverse);
};

}  // namespace quartet
