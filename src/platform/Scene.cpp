// Object ownership, the per-frame component steps, deferred destruction and scene loading.
#include "platform/Scene.h"

#include <algorithm>
#include <cstdio>

#include "platform/App.h"

namespace engine {

Scene::~Scene() {
    // Components may look at each other while going away: tell them all first, then free.
    for (auto* c : components_)
        if (!c->destroyed_) {
            c->destroyed_ = true;
            c->OnDestroyed();
        }
    components_.clear();
    objects_.clear();
}

GameObject& Scene::CreateObject(const std::string& name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, name));
    GameObject& o = *objects_.back();
    if (parent) o.SetParent(parent, false);
    return o;
}

void Scene::Register(Component* c) {
    components_.push_back(c);
    pendingCreate_.push_back(c);
}

void Scene::FlushCreation() {
    if (flushing_) return;  // OnCreate that instantiates more: the outer loop picks them up
    flushing_ = true;
    for (std::size_t i = 0; i < pendingCreate_.size(); ++i) {
        Component* c = pendingCreate_[i];
        if (c->created_ || c->destroyed_) continue;
        c->created_ = true;
        c->OnCreate();
    }
    pendingCreate_.clear();
    flushing_ = false;
}

template <class F>
void Scene::ForEachLiveComponent(F&& f) {
    // Components added during the loop join in the next frame.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->destroyed_ || !c->created_) continue;
        if (!c->owner_->activeInHierarchy()) continue;
        f(c);
    }
}

void Scene::RunFirstFrames() {
    FlushCreation();
    ForEachLiveComponent([](Component* c) {
        if (!c->started_) {
            c->started_ = true;
            c->OnFirstFrame();
        }
    });
}

void Scene::RunUpdates() {
    ForEachLiveComponent([](Component* c) {
        if (c->started_) c->OnUpdate();
    });
    FlushCreation();
}

void Scene::BroadcastFocus(bool hasFocus) {
    ForEachLiveComponent([hasFocus](Component* c) { c->OnFocusChanged(hasFocus); });
}

void Scene::BroadcastQuit() {
    ForEachLiveComponent([](Component* c) { c->OnQuit(); });
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyed_) return;
    pendingDestroy_.push_back(&object);
    // Marked now so that it stops getting callbacks in this frame; freed at the end of it.
    MarkDestroyed(object);
}

void Scene::MarkDestroyed(GameObject& object) {
    object.destroyed_ = true;
    for (auto& c : object.components_) c->StopAllRoutines();
    for (auto* ch : object.children_) MarkDestroyed(*ch);
}

void Scene::ProcessDestroyed() {
    if (pendingDestroy_.empty()) return;
    auto roots = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto* o : roots)
        if (o->parent_) std::erase(o->parent_->children_, o);
    for (auto& c : components_)
        if (c->owner_->destroyed_ && !c->destroyed_) {
            c->destroyed_ = true;
            c->OnDestroyed();
        }
    std::erase_if(components_, [](Component* c) { return c->destroyed_; });
    std::erase_if(pendingCreate_, [](Component* c) { return c->owner_->destroyed_; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

void Scene::DestroyAllForLoad() {
    for (auto& o : objects_)
        if (!o->parent_ && !o->dontDestroyOnLoad && !o->destroyed_) Destroy(*o);
    ProcessDestroyed();
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->parent_ && !o->destroyed_) out.push_back(o.get());
    return out;
}

GameObject* Scene::Find(const std::string& name) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name == name) return o.get();
    return nullptr;
}

void SceneManager::Register(const std::string& name, std::function<void(Scene&)> builder) {
    entries_.push_back({name, std::move(builder)});
}

const SceneManager::Entry* SceneManager::FindEntry(const std::string& name) const {
    for (auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

bool SceneManager::Has(const std::string& name) const { return FindEntry(name) != nullptr; }

bool SceneManager::Load(const std::string& name) {
    const Entry* e = FindEntry(name);
    if (!e) {
        std::fprintf(stderr, "quartet: no scene named \"%s\"\n", name.c_str());
        return false;
    }
    Scene& scene = app_.scene();
    scene.DestroyAllForLoad();
    active_ = name;
    e->builder(scene);
    scene.FlushCreation();
    return true;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadAsync(const std::string& name) {
    pending_ = name;
    pendingOp_ = std::make_shared<AsyncLoad>();
    return pendingOp_;
}

void SceneManager::ProcessPendingLoad() {
    if (!pendingOp_) return;
    auto op = std::move(pendingOp_);
    std::string name = std::move(pending_);
    pendingOp_.reset();
    pending_.clear();
    Load(name);
    op->isDone = true;
}

}  // namespace engine
