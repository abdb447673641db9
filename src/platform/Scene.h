// Scene: owns the objects of the running scene and of those marked to survive a load. Creating
// objects and adding components queues their creation step; FlushCreation() runs the queued
// OnCreate calls (instantiation and scene loads call it at once, so a loaded scene's objects are
// all created before any first frame). Destroy() is deferred to the end of the frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"

namespace engine {

class App;
class RigidBody;

class Scene {
public:
    explicit Scene(App& app) : app_(app) {}
    ~Scene();

    GameObject& CreateObject(const std::string& name, GameObject* parent = nullptr);
    void Destroy(GameObject& object);
    void FlushCreation();

    // Engine steps, in frame order.
    void RunFirstFrames();
    void RunUpdates();
    void BroadcastFocus(bool hasFocus);
    void BroadcastQuit();
    void ProcessDestroyed();
    // Destroys every object not marked to survive, at once (used by scene loads).
    void DestroyAllForLoad();

    std::vector<GameObject*> Roots() const;
    GameObject* Find(const std::string& name) const;  // the first object of that name, any depth
    // Every live component of type T whose object is active in the hierarchy, in creation order.
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        for (Component* c : ActiveComponents())
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    // Every live component whose object is active in the hierarchy, in creation order. Built again
    // only after something changed what is active, so the frame's steps skip the objects a game
    // keeps switched off (blasted groups, closed popups) at no cost.
    const std::vector<Component*>& ActiveComponents() const;
    // The same for rigid bodies: what FindAll<RigidBody>() finds, without a cast per component.
    const std::vector<RigidBody*>& ActiveBodies() const;
    std::size_t ObjectCount() const { return objects_.size(); }
    App& app() const { return app_; }

private:
    friend class GameObject;
    void Register(Component* c);
    void MarkDestroyed(GameObject& object);
    template <class F>
    void ForEachLiveComponent(F&& f);
    // Objects and components report every change of what is active here.
    void ActivityChanged() { ++activity_; }

    App& app_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order
    std::vector<Component*> pendingCreate_;
    std::vector<Component*> unstarted_;  // created or not, still waiting for their first frame
    // The components that have an update of their own, among the active ones.
    const std::vector<Component*>& Updating();

    static constexpr std::uint64_t kNever = ~std::uint64_t{0};
    std::uint64_t nextOrder_ = 0;
    std::uint64_t activity_ = 0;  // counts changes of activity, registrations and removals
    std::uint64_t firstFramesAt_ = kNever, updatingBuiltAt_ = kNever;
    mutable std::uint64_t activeBuiltAt_ = kNever, bodiesBuiltAt_ = kNever;
    // The active list is kept up to date from what changed: objects switched on and owners of new
    // components wait here; what was switched off drops out when the list is next asked for.
    mutable std::vector<GameObject*> activated_;
    mutable std::vector<Component*> active_, merged_;
    mutable std::vector<RigidBody*> activeBodies_;
    std::vector<Component*> updating_;
    std::vector<GameObject*> pendingDestroy_;
    bool flushing_ = false;
};

// Scenes are built by registered functions; loading one by name replaces the current scene at the
// end of the frame in which it was asked for. Completion is polled through the operation.
struct AsyncLoad {
    bool isDone = false;
};

class SceneManager {
public:
    explicit SceneManager(App& app) : app_(app) {}
    void Register(const std::string& name, std::function<void(Scene&)> builder);
    bool Has(const std::string& name) const;
    // Builds the scene now (start-up).
    bool Load(const std::string& name);
    std::shared_ptr<AsyncLoad> LoadAsync(const std::string& name);
    const std::string& ActiveSceneName() const { return active_; }
    // Called by the frame loop at the end of a frame.
    void ProcessPendingLoad();

private:
    struct Entry {
        std::string name;
        std::function<void(Scene&)> builder;
    };
    const Entry* FindEntry(const std::string& name) const;

    App& app_;
    std::vector<Entry> entries_;
    std::string active_;
    std::string pending_;
    std::shared_ptr<AsyncLoad> pendingOp_;
};

}  // namespace engine
