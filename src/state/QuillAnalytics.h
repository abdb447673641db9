// The game's one door to the analytics service: level progress and custom events.
#pragma once

#include <string>

namespace quartet {

class QuillAnalytics {
public:
    static void LevelStarted(int _level);
    static void LevelFailed(int _level);
    static void LevelCompleted(int _level);
    static void Event(const std::string& _type, int _level);
};

}  // namespace quartet
