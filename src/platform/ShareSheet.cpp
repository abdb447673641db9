// The app's share sheet slot.
#include "platform/ShareSheet.h"

#include "platform/App.h"

namespace engine {

namespace {

// Use() and both Of() functions reach this slot through the app, so installing a sheet only
// redirects ShareSheet::Of() and leaves the recorded texts in place.
struct ShareSlot {
    // Not owned: nothing here deletes it.
    ShareSheet* installed = nullptr;
    RecordingShareSheet recording;
};

}  // namespace

ShareSheet& ShareSheet::Of(App& app) {
    ShareSlot& slot = app.Static<ShareSlot>();
    return slot.installed ? *slot.installed : slot.recording;
}

void ShareSheet::Use(App& app, ShareSheet* sheet) { app.Static<ShareSlot>().installed = sheet; }

RecordingShareSheet& RecordingShareSheet::Of(App& app) { return app.Static<ShareSlot>().recording; }

}  // namespace engine
