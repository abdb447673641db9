// Swipe input: turns one pointer drag into one swipe direction and starts the board's move with it,
// but only while the board's last announcement was `stable`. While the tutorial runs, the direction
// goes to the tutorial instead.
#pragma once

#include "game/BoardState.h"
#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Math.h"

namespace quartet {

class InputManager : public engine::Component, public engine::DragReceiver {
public:
    // Numbered unlike the cell sides of DirectionEnum.
    enum class Direction { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

    Direction direction = Direction::None;
    engine::Vec2 startPos;
    engine::Vec2 endPos;
    float swipeThreshold = 100;
    bool draggingStarted = false;
    bool isActive = true;

    // The newest input component, or nullptr when none lives.
    static InputManager* Instance();

    // The swipe of a drag by (dx, dy) pixels, y up: None up to the threshold; the vertical wins a tie.
    static Direction DirectionOf(engine::Vec2 delta, float threshold);

    void OnCreate() override;
    void OnBoardStateChanged(BoardState state);
    void OnBeginDrag(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnEndDrag(const engine::PointerEventData& e) override;
};

}  // namespace quartet
