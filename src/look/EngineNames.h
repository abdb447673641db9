// The engine's names the look is written in, brought into quartet::look once: the painters read
// as plain drawing code while their own names stay out of the engine's namespaces.
#pragma once

#include "platform/Math.h"

namespace engine {
class Animator;
class GameObject;
class MeshRenderer;
class RigidBody;
}  // namespace engine

namespace engine::sdl {
class PiecePainter;
class ShapeBatch;
class WorldProjection;
struct SpriteBox;
}  // namespace engine::sdl

namespace quartet::look {

using engine::Animator;
using engine::Color;
using engine::GameObject;
using engine::Mat4;
using engine::MeshRenderer;
using engine::RigidBody;
using engine::Vec2;
using engine::Vec3;
using engine::sdl::PiecePainter;
using engine::sdl::ShapeBatch;
using engine::sdl::SpriteBox;
using engine::sdl::WorldProjection;

}  // namespace quartet::look
