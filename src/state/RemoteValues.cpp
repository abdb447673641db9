// Remote tuning values, kept per app.
#include "state/RemoteValues.h"

#include "platform/App.h"

namespace quartet {
namespace {

struct RemoteValuesState {
    int firstLevelsCount = 20;
};

}  // namespace

int& RemoteValues::FirstLevelsCount() { return engine::app().Static<RemoteValuesState>().firstLevelsCount; }

}  // namespace quartet
