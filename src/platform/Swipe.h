// A swipe's direction: one type from the keys, pad and pointer, through the input, to the rules.
#pragma once

namespace engine {

enum class Swipe { Left = 0, Up = 1, Right = 2, Down = 3 };

}  // namespace engine
