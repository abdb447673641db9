// ShareSheet: hands a text to what the platform shares it with: the desktop's clipboard, the
// phone's share sheet. The window and the page install their own for the app; without one (tests,
// `quartet script`, `--screenshot`) the app's recording one keeps what was shared.
#pragma once

#include <string>
#include <vector>

namespace engine {

class App;

enum class ShareOutcome {
    Copied,       // on the clipboard, to paste anywhere
    SheetOpened,  // the system's share sheet took it; the player picks where it goes
    Failed,
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual ShareOutcome Share(const std::string& text) = 0;

    // The app's share sheet: the one installed, else its recording one.
    static ShareSheet& Of(App& app);
    // Installs `sheet` for `app` (it must outlive its use); nullptr goes back to the recording one.
    static void Use(App& app, ShareSheet* sheet);
};

// Keeps every text it was given; says Copied, or `outcome` when a test sets another.
class RecordingShareSheet : public ShareSheet {
public:
    ShareOutcome Share(const std::string& text) override {
        shared.push_back(text);
        return outcome;
    }
    // The app's recording sheet, the one Of() gives while none is installed.
    static RecordingShareSheet& Of(App& app);

    std::vector<std::string> shared;
    ShareOutcome outcome = ShareOutcome::Copied;
};

}  // namespace engine
