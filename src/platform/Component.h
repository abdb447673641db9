// Component: behaviour attached to a GameObject, called back by the frame loop in this order:
// OnCreate (at once when instantiated later; for a loaded scene, every object's OnCreate before any
// OnFirstFrame), OnFirstFrame (before its first OnUpdate, while active), OnUpdate (every frame while
// active in the hierarchy), OnFocusChanged / OnQuit (app notifications), OnDestroyed (once, when
// its object is destroyed at the end of a frame). A destroyed component gets no further callbacks
// and its routines end.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Routine.h"

namespace engine {

class GameObject;
class App;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void OnCreate() {}
    virtual void OnFirstFrame() {}
    // Components without an update of their own are left out of the frame's update step once this
    // has been called; an override must not call it.
    virtual void OnUpdate();
    virtual void OnFocusChanged(bool /*hasFocus*/) {}
    virtual void OnQuit() {}
    virtual void OnDestroyed() {}

    GameObject& gameObject() const { return *owner_; }
    template <class T>
    T* GetComponent() const;

    // Runs the routine at once up to its first wait; it then lives until it finishes, is stopped,
    // or this component's object is destroyed or deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Expires when the component is freed: lets events and tweens skip a destroyed listener.
    std::weak_ptr<void> LifeToken() const { return life_; }
    bool IsDestroyed() const { return destroyed_; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    std::uint64_t order_ = 0;  // creation order within its scene
    bool updates_ = true;      // false once the empty OnUpdate above has run
    bool listed_ = false;      // in the scene's list of active components
    bool isBody_ = false;      // a RigidBody
    bool created_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

// A pointer that reads as null once its component (or object) is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) : ptr_(p), life_(p ? p->LifeToken() : std::weak_ptr<void>()) {}
    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> life_;
};

}  // namespace engine
