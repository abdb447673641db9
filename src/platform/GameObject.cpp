// Hierarchy, activity and transform of scene objects.
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/App.h"
#include "platform/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string objectName) : name(std::move(objectName)), scene_(scene) {}

GameObject::~GameObject() = default;

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

GameObject* GameObject::FindChild(const std::string& childName) const {
    for (auto* c : children_)
        if (c->name == childName) return c;
    return nullptr;
}

GameObject* GameObject::FindDescendant(const std::string& childName) {
    if (name == childName) return this;
    for (auto* c : children_)
        if (auto* f = c->FindDescendant(childName)) return f;
    return nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    for (auto* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read before the links change, because position() goes through parent_. SetPosition at the
    // end turns it back into a local position under the new parent; local rotation and scale are
    // left as they are.
    Vec3 world = position();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    RefreshActivity();
    if (worldPositionStays) SetPosition(world);
}

void GameObject::RefreshActivity() {
    bool now = active_ && !destroyed_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // the subtree below already agrees
    // Set before the recursion, since each child works out its own state from its parent's cached
    // flag.
    activeInHierarchy_ = now;
    if (now) scene_.activated_.push_back(this);
    scene_.ActivityChanged();
    for (auto* c : children_) c->RefreshActivity();
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    // Taken before the flag changes: routines end only when the object really was active, not when
    // an inactive parent had already switched it off.
    bool wasActive = activeInHierarchy();
    active_ = active;
    RefreshActivity();
    if (wasActive && !active) EndRoutinesInHierarchy();
}

void GameObject::EndRoutinesInHierarchy() {
    for (auto& c : components_) c->StopAllRoutines();
    for (auto* ch : children_) ch->EndRoutinesInHierarchy();
}

Mat4 GameObject::WorldMatrix() const {
    Mat4 m = LocalMatrix();
    // Each ancestor multiplies from the left, so for root R, parent P and this object O the result
    // is R * P * O.
    for (const GameObject* p = parent_; p; p = p->parent_) m = p->LocalMatrix().AffineTimes(m);
    return m;
}

Vec3 GameObject::position() const {
    if (!parent_) return localPosition;
    // An object's own rotation and scale do not move its origin, so only the parent's matrix is
    // applied.
    return parent_->WorldMatrix().TransformPoint(localPosition);
}

void GameObject::SetPosition(Vec3 world) {
    localPosition = parent_ ? parent_->WorldMatrix().AffineInverse().TransformPoint(world) : world;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    // The raw pointer is taken before the move empties c, and the owner is set before Register
    // hands the component to the scene.
    Component* raw = c.get();
    components_.push_back(std::move(c));
    scene_.Register(raw);
}

}  // namespace engine
