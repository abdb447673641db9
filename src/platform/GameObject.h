// GameObject: a named node of the scene with an active flag, a parent and ordered children, a
// transform (local position, local Euler rotation in degrees each kept in [0, 360), local scale)
// and attached components found by type. Objects are owned by their Scene; Destroy takes effect at
// the end of the frame and takes the children with it.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Scene;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    GameObject* FindChild(const std::string& childName) const;  // direct children only
    GameObject* FindDescendant(const std::string& childName);   // depth first, self included
    // Keeps the world position unless told otherwise; nullptr makes it a root object.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);

    // Activity. Deactivating ends the routines of this object's and its children's components.
    bool activeSelf() const { return active_; }
    // Kept up to date by SetActive, SetParent and destruction: the frame loop asks it of every
    // component every frame.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Transform.
    Vec3 localPosition;
    Vec3 localScale = Vec3::One();
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 degrees) { localEuler_ = WrapDegrees(degrees); }
    Mat4 LocalMatrix() const { return Mat4::TRS(localPosition, localEuler_, localScale); }
    Mat4 WorldMatrix() const;
    Vec3 position() const;
    void SetPosition(Vec3 world);

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() {
        if (auto* t = GetComponent<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Survives a scene load when set on a root object.
    bool dontDestroyOnLoad = false;
    bool IsDestroyed() const { return destroyed_; }
    Scene& scene() const { return scene_; }
    std::weak_ptr<void> LifeToken() const { return life_; }

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> c);
    void EndRoutinesInHierarchy();
    // Recomputes the cached activity of this object and everything below it.
    void RefreshActivity();

    Scene& scene_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localEuler_;
    bool active_ = true;
    bool destroyed_ = false;
    bool activeInHierarchy_ = true;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
