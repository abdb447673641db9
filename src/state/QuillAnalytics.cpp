// Forwards each report to the app's analytics service at once.
#include "state/QuillAnalytics.h"

#include "platform/App.h"

namespace quartet {

void QuillAnalytics::LevelStarted(int _level) { engine::app().analytics().LevelStarted(_level); }
void QuillAnalytics::LevelFailed(int _level) { engine::app().analytics().LevelFailed(_level); }
void QuillAnalytics::LevelCompleted(int _level) { engine::app().analytics().LevelCompleted(_level); }
void QuillAnalytics::Event(const std::string& _type, int _level) {
    engine::app().analytics().Custom(_type, _level);
}

}  // namespace quartet
