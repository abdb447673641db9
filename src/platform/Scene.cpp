// Object ownership, the per-frame component steps, deferred destruction and scene loading.
#include "platform/Scene.h"

#include <algorithm>
#include <cstdio>

#include "platform/App.h"
#include "platform/Diagnostics.h"
#include "platform/Physics.h"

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
    c->order_ = nextOrder_++;
    components_.push_back(c);
    pendingCreate_.push_back(c);
    unstarted_.push_back(c);
    c->isBody_ = dynamic_cast<RigidBody*>(c) != nullptr;
    activated_.push_back(c->owner_);
    ActivityChanged();
}

const std::vector<Component*>& Scene::ActiveComponents() const {
    if (activeBuiltAt_ == activity_) return active_;
    std::vector<Component*> fresh;
    for (GameObject* o : activated_) {
        if (o->destroyed_ || !o->activeInHierarchy_) continue;
        for (auto& c : o->components_)
            if (!c->listed_ && !c->destroyed_) {
                c->listed_ = true;
                fresh.push_back(c.get());
            }
    }
    activated_.clear();
    auto byOrder = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
    std::sort(fresh.begin(), fresh.end(), byOrder);
    // Merge the newcomers in, in creation order, and drop what is no longer active.
    merged_.clear();
    auto f = fresh.begin();
    for (Component* c : active_) {
        if (c->destroyed_ || !c->owner_->activeInHierarchy_) {
            c->listed_ = false;
            continue;
        }
        for (; f != fresh.end() && byOrder(*f, c); ++f) merged_.push_back(*f);
        merged_.push_back(c);
    }
    merged_.insert(merged_.end(), f, fresh.end());
    active_.swap(merged_);
    activeBuiltAt_ = activity_;
    return active_;
}

const std::vector<RigidBody*>& Scene::ActiveBodies() const {
    if (bodiesBuiltAt_ != activity_) {
        activeBodies_.clear();
        for (Component* c : ActiveComponents())
            if (c->isBody_) activeBodies_.push_back(static_cast<RigidBody*>(c));
        bodiesBuiltAt_ = activity_;
    }
    return activeBodies_;
}

const std::vector<Component*>& Scene::Updating() {
    if (updatingBuiltAt_ != activity_) {
        updating_.clear();
        for (Component* c : ActiveComponents())
            if (c->updates_) updating_.push_back(c);
        updatingBuiltAt_ = activity_;
    }
    return updating_;
}

void Scene::FlushCreation() {
    if (flushing_) return;  // OnCreate that instantiates more: the outer loop picks them up
    flushing_ = true;
    if (!pendingCreate_.empty()) ActivityChanged();  // created components may start now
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
    // Only the components still waiting are looked at, and only after something was created,
    // switched on or off: the rest wait for their object to become active. Those added during the
    // loop join in the next frame.
    if (firstFramesAt_ == activity_) return;
    firstFramesAt_ = activity_;
    std::size_t n = unstarted_.size();
    for (std::size_t i = 0; i < n && i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i];
        if (c->destroyed_ || !c->created_ || c->started_) continue;
        if (!c->owner_->activeInHierarchy()) continue;
        c->started_ = true;
        c->OnFirstFrame();
    }
    // Destroyed ones stay listed until ProcessDestroyed frees them, so no pointer here dangles.
    n = std::min(n, unstarted_.size());
    auto waiting = std::remove_if(unstarted_.begin(), unstarted_.begin() + static_cast<std::ptrdiff_t>(n),
                                  [](Component* c) { return c->started_; });
    unstarted_.erase(waiting, unstarted_.begin() + static_cast<std::ptrdiff_t>(n));
}

void Scene::RunUpdates() {
    // Components added during the loop join in the next frame.
    const std::uint64_t end = nextOrder_;
    std::uint64_t seen = activity_;
    bool dropped = false;
    const std::vector<Component*>* list = &Updating();
    for (std::size_t i = 0; i < list->size(); ++i) {
        Component* c = (*list)[i];
        const std::uint64_t order = c->order_;
        if (order >= end) break;
        if (!c->started_ || c->destroyed_ || !c->updates_ || !c->owner_->activeInHierarchy()) continue;
        c->OnUpdate();
        dropped |= !c->updates_;
        if (activity_ != seen) {
            // The update switched something on or off: go on after this component in the new list,
            // so that what comes later in creation order is updated as it now is.
            seen = activity_;
            list = &Updating();
            auto next = std::upper_bound(list->begin(), list->end(), order,
                                         [](std::uint64_t o, const Component* x) { return o < x->order_; });
            i = static_cast<std::size_t>(next - list->begin()) - 1;  // the loop's ++i comes next
        }
    }
    if (dropped) updatingBuiltAt_ = kNever;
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
    if (object.activeInHierarchy_) ActivityChanged();
    object.activeInHierarchy_ = false;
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
    std::erase_if(unstarted_, [](Component* c) { return c->destroyed_; });
    // No list may keep a pointer to what is freed below.
    std::erase_if(active_, [](Component* c) { return c->destroyed_; });
    std::erase_if(updating_, [](Component* c) { return c->destroyed_; });
    std::erase_if(activeBodies_, [](RigidBody* b) { return b->IsDestroyed(); });
    std::erase_if(activated_, [](GameObject* o) { return o->destroyed_; });
    ActivityChanged();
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
        engine::ReportLine() << "quartet: no scene named \"" << name << "\"";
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
