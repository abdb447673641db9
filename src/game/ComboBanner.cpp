// The banner's pop-in and its timed hide.
#include "game/ComboBanner.h"

#include "platform/App.h"
#include "platform/GameObject.h"
#include "platform/Tweens.h"

namespace quartet {

void ComboBanner::OnUpdate() {
    const engine::TimeState& time = engine::app().time();
    // Updates stop while the object is inactive, so a gap means it has just been shown again.
    if (time.frameCount != lastFrame_ + 1) {
        shownAt_ = time.time;
        engine::tweens::KillTweens(gameObject());
        gameObject().localScale = {0, 0, 0};
        engine::tweens::Scale(gameObject(), 1.0f, popSeconds)->SetEase(engine::Ease::OutBack);
    }
    lastFrame_ = time.frameCount;
    if (time.time - shownAt_ >= showSeconds) gameObject().SetActive(false);
}

}  // namespace quartet
