// The game's sound effects by meaning; the numbers are fixed.
#pragma once

#include <string_view>

namespace quartet {

// Gives each sound effect a fixed number and maps it to a text name, also usable in constant
// expressions.
enum class SoundType { Swipe = 0, Match = 1, HighScore = 2, Fail = 3, Complete = 4, Click = 5 };

constexpr std::string_view SoundTypeName(SoundType t) {
    switch (t) {
        case SoundType::Swipe:
            return "Swipe";
        case SoundType::Match:
            return "Match";
        case SoundType::HighScore:
            return "HighScore";
        case SoundType::Fail:
            return "Fail";
        case SoundType::Complete:
            return "Complete";
        case SoundType::Click:
            return "Click";
    }
    // Reached only by a value cast from outside 0 to 5; a new enumerator needs its own case.
    return "?";
}

}  // namespace quartet
