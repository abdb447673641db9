// The floating text's two lifetimes.
#include "game/FloatingText.h"

#include "platform/App.h"
#include "platform/GameObject.h"
#include "platform/Rendering.h"
#include "platform/Tweens.h"

namespace quartet {

engine::GameObject& FloatingText::Frame() { return _rectFrame ? _rectFrame->gameObject() : gameObject(); }

void FloatingText::InitText(const std::string& text) {
    gameObject().SetActive(true);
    if (floatingText) floatingText->text = text;
    StartRoutine(RiseAndHide());
}

void FloatingText::Init() {
    gameObject().SetActive(true);
    StartRoutine(RiseAndDestroy());
}

engine::Routine FloatingText::RiseAndHide() {
    co_await engine::WaitForEndOfFrame();
    engine::GameObject& frame = Frame();
    engine::tweens::Move(frame, frame.position() + engine::Vec3{0, 0.25f, 0}, 0.3f);
    co_await engine::WaitForSeconds(0.3f);
    if (retired_)
        engine::app().scene().Destroy(gameObject());
    else
        gameObject().SetActive(false);
}

void FloatingText::Retire() {
    retired_ = true;
    // Still showing: RiseAndHide lets it go where it would hide it.
    if (!gameObject().activeSelf()) engine::app().scene().Destroy(gameObject());
}

engine::Routine FloatingText::RiseAndDestroy() {
    co_await engine::WaitForSeconds(0.1f);
    co_await engine::WaitForEndOfFrame();
    engine::GameObject& frame = Frame();
    engine::tweens::Move(frame, frame.position() + engine::Vec3{0, 1, 0}, 1.0f);
    co_await engine::WaitForSeconds(1.0f);
    engine::app().scene().Destroy(gameObject());
}

}  // namespace quartet
