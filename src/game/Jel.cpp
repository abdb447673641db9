// Piece set-up and geometry.
#include "game/Jel.h"

#include "game/GameConfig.h"
#include "platform/App.h"
#include "platform/GameObject.h"
#include "platform/Rendering.h"
#include "platform/Tweens.h"

namespace quartet {
namespace {

struct MatchIdCounter {
    int last = 0;
};

}  // namespace

int& Jel::_matchIdCounter() { return engine::app().Static<MatchIdCounter>().last; }

std::optional<std::vector<DirectionEnum>> Jel::BaseDirections(JelSize size, bool isReverse) {
    using D = DirectionEnum;
    switch (size) {
        case JelSize::mini:
            return std::vector<D>{D::right, D::up};
        case JelSize::stick:
            return isReverse ? std::vector<D>{D::right, D::up, D::left}
                             : std::vector<D>{D::right, D::up, D::down};
        case JelSize::full:
            return std::vector<D>{D::right, D::up, D::down, D::left};
    }
    return std::nullopt;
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
    size = sizeParam;
    colorIndex = colorIndexParam;
    reverseStick = isReverseParam;
    SetSize(isReverseParam);
    SetRotation(rotationIndexParam);
    SetColor();
}

void Jel::SetSize(bool isReverse, bool /*animate*/) {
    if (auto base = BaseDirections(size, isReverse)) directions = std::move(*base);
}

void Jel::SetDirection() { directions = Rotated(directions, rotationIndex); }

void Jel::SetRotation(int rotationIndexParam, bool /*reset*/) {
    rotationIndex = rotationIndexParam;
    SetDirection();
    // Relative to the template's orientation: each quarter turn about the piece's X axis turns the
    // drawn quarter one quarter clockwise on screen. Lands on the tween's first update.
    engine::Vec3 euler = gameObject().localEulerAngles();
    euler.x += static_cast<float>(rotationIndex) * 90.0f;
    engine::tweens::LocalRotate(gameObject(), euler, 0);
}

void Jel::SetColor() {
    if (!mesh) return;
    if (const engine::Color* c = GameConfig::ColorOf(colorIndex)) mesh->material().color = *c;
}

}  // namespace quartet
