// The "+N" that rises over a blast: shown, lifted a little and hidden again, ready for the next
// blast that its group leads, until the group is gone.
#pragma once

#include <string>

#include "platform/Component.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace quartet {

class FloatingText : public engine::Component {
public:
    engine::RectTransform* _rectFrame = nullptr;
    engine::Text* floatingText = nullptr;

    // Shows the text, lifts it by 0.25 in 0.3 s and deactivates the object.
    void InitText(const std::string& text);
    // Lifts the object by 1 in 1 s, then destroys it.
    void Init();
    // Its group is gone and leads no more blasts: the text goes at once when hidden, or where
    // it would hide.
    void Retire();

private:
    engine::Routine RiseAndHide();
    engine::Routine RiseAndDestroy();
    engine::GameObject& Frame();
    bool retired_ = false;
};

}  // namespace quartet
