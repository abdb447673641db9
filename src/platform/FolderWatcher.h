// Notices the files of one folder that changed: appeared, vanished, or with a new modification
// time or size. No thread and no OS notifications: each look lists the folder and reads each file's
// time and size, which costs next to nothing for a folder of level files looked at once a second.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

class FolderWatcher {
public:
    // Takes the first look at once: only what changes afterwards is reported.
    explicit FolderWatcher(std::string folder, double intervalSeconds = 1.0);

    // Looks now: the names (not paths) of the files changed since the last look, in name order.
    std::vector<std::string> Poll();
    // Lets `seconds` pass; looks when a whole interval has gone by since the last look, and
    // otherwise reports nothing.
    std::vector<std::string> Advance(double seconds);

    const std::string& Folder() const { return folder_; }

private:
    struct Stamp {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    std::map<std::string, Stamp> Look() const;

    std::string folder_;
    double interval_;
    double sinceLook_ = 0;
    std::map<std::string, Stamp> seen_;
};

}  // namespace engine
