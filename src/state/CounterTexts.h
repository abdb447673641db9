// The stored counters as the player sees them. CurrentGame tells whoever shows them (the game
// screen's Level) through these events and never reaches into a screen itself.
#pragma once

#include <string>

#include "platform/Event.h"

namespace quartet {

enum class Counter { Score, Best, Money };

// A counter's text, set at once.
struct CounterShown {
    Counter counter;
    std::string text;
    bool wasShown = false;  // set by the display when it showed this text already
};

// A counter punched and counted up, from what its text shows, to a value.
struct CounterCounted {
    Counter counter;
    int to = 0;
};

class CounterTexts {
public:
    static engine::Event<CounterShown&>& Shown();
    static engine::Event<const CounterCounted&>& Counted();
};

}  // namespace quartet
