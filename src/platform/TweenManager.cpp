// Steps the live tweens of the app.
#include "platform/TweenManager.h"

#include <algorithm>

namespace engine {

TweenPtr TweenManager::Add(TweenPtr tween) {
    (updating_ ? added_ : tweens_).push_back(tween);
    return tween;
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
    updating_ = true;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        TweenPtr t = tweens_[i];  // a copy: callbacks may kill or add tweens
        if (!t->IsActive() || t->IsNested()) continue;
        t->Advance(t->IndependentOfTimeScale() ? unscaledDt : scaledDt);
    }
    updating_ = false;
    std::erase_if(tweens_, [](const TweenPtr& t) { return !t->IsActive() || t->IsNested(); });
    // Tweens made by callbacks during the update start in the next frame.
    for (auto& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
}

int TweenManager::Kill(const void* target, bool complete) {
    int n = 0;
    auto killIn = [&](std::vector<TweenPtr>& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            TweenPtr t = list[i];
            if (t->IsActive() && t->Target() == target) {
                t->Kill(complete);
                ++n;
            }
        }
    };
    killIn(tweens_);
    killIn(added_);
    if (!updating_) std::erase_if(tweens_, [](const TweenPtr& t) { return !t->IsActive(); });
    return n;
}

void TweenManager::KillAll(bool complete) {
    auto all = tweens_;
    all.insert(all.end(), added_.begin(), added_.end());
    for (auto& t : all) t->Kill(complete);
    if (!updating_) tweens_.clear();
    added_.clear();
}

}  // namespace engine
