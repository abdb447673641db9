// MotionTracker: the renderer's memory between frames, for effects the scene does not store. It
// watches jelly groups slide (stretching them slightly along the travel), notices their arrival
// and plays a damped squash-and-wobble there when a move trigger started the slide; and it
// remembers since when each thrown body has been flying, to fade it out. Entries not seen in a
// frame are dropped.
#pragma once

#include <unordered_map>

#include "look/EngineNames.h"
#include "platform/Math.h"

namespace quartet::look {

// A scale about a pivot in a group's own space.
struct Deform {
    Vec2 pivot;
    Vec2 scale{1, 1};
    bool IsIdentity() const { return scale.x == 1 && scale.y == 1; }
    Mat4 Matrix() const;
};

class MotionTracker {
public:
    void BeginFrame(double now);
    void EndFrame();

    // groupToWorld: the group's world matrix; lastTrigger: the time of the newest move trigger of
    // the group's pieces (or a negative number); speed: the pieces' animation speed.
    Deform ObserveGroup(const GameObject* group, const Mat4& groupToWorld, double lastTrigger, float speed);
    // Whether the group moved since the frame before (as of its last ObserveGroup).
    bool IsMoving(const GameObject* group) const {
        auto it = groups_.find(group);
        return it != groups_.end() && it->second.moving;
    }
    // Whether a group slid or wobbled in this frame, so that the next one differs by time alone.
    bool Animating() const { return animating_; }
    // Seconds since this body was first seen thrown.
    double ThrownAge(const GameObject* body);

    // The squash along the travel axis, tau seconds after arrival at unit speed (1 = at rest).
    static float WobbleAlong(double tau);
    static constexpr double kWobbleSeconds = 0.6;
    static constexpr float kStretch = 0.07f;

private:
    struct Group {
        Vec3 last;
        bool seen = false;
        bool moving = false;
        double moveStart = -1;
        double arrival = -1;
        Vec2 axis;  // unit travel direction in group space
        bool touched = false;
    };
    struct Body {
        double since = 0;
        bool touched = false;
    };
    double now_ = 0;
    bool animating_ = false;
    std::unordered_map<const GameObject*, Group> groups_;
    std::unordered_map<const GameObject*, Body> bodies_;
};

}  // namespace quartet::look
