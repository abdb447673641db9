// What the board last announced: busy with moves and blasts, or ready for a swipe.
#pragma once

namespace quartet {

enum class BoardState { animating = 0, stable = 1 };

}  // namespace quartet
