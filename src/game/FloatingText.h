// The "+N" that rises over a blast: shown, lifted a little and hidden again, ready for the next
// blast that its group leads, until the group is gone.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"

namespace engine {
class Camera;
class RectTransform;
struct Rect;
class Text;
}  // namespace engine

namespace quartet {

class FloatingText : public engine::Component {
public:
    engine::RectTransform* _rectFrame = nullptr;
    engine::Text* floatingText = nullptr;
    // The view and the score's digits, which the text keeps clear of (none: it rises where put).
    const engine::Camera* camera = nullptr;
    const engine::Text* scoreDigits = nullptr;

    // Raised with each text shown, in order, for the whole run (tools report what a player saw).
    static engine::Event<std::string>& Shown();

    // Shows the text below the score digits, lifts it by kRise in 0.3 s and deactivates the object.
    void InitText(const std::string& text);
    // Lifts the object by 1 in 1 s, then destroys it.
    void Init();
    // Its group is gone and leads no more blasts: the text goes at once when hidden, or where
    // it would hide.
    void Retire();
    // The highest world y the text's middle may start at, this deep, so that its frame, risen by
    // `rise`, stays under `area` (reference pixels, y up) as `camera` sees it.
    static float HighestStartY(const engine::Camera& camera, const engine::Rect& area, float depth,
                               float rise, float halfHeight);

    static constexpr float kRise = 0.25f;

private:
    engine::Routine RiseAndHide();
    engine::Routine RiseAndDestroy();
    engine::GameObject& Frame();
    void KeepClearOfScore();
    bool retired_ = false;
};

}  // namespace quartet
