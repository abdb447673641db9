// Comparing two looks at a folder by name, time and size.
#include "platform/FolderWatcher.h"

#include <system_error>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

FolderWatcher::FolderWatcher(std::string folder, double intervalSeconds)
    : folder_(std::move(folder)), interval_(intervalSeconds), seen_(Look()) {}

std::map<std::string, FolderWatcher::Stamp> FolderWatcher::Look() const {
    std::map<std::string, Stamp> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        Stamp stamp;
        stamp.time = it->last_write_time(fileError);
        if (!fileError) stamp.size = it->file_size(fileError);
        // A file that vanishes between the listing and its stat shows up as gone at the next look.
        if (!fileError) files[it->path().filename().string()] = stamp;
    }
    return files;
}

std::vector<std::string> FolderWatcher::Poll() {
    sinceLook_ = 0;
    std::map<std::string, Stamp> now = Look();
    std::vector<std::string> changed;
    auto before = seen_.begin();
    auto after = now.begin();
    // Both maps are in name order: one merge finds the new, the gone and the changed.
    while (before != seen_.end() || after != now.end()) {
        if (after == now.end() || (before != seen_.end() && before->first < after->first)) {
            changed.push_back(before->first);
            ++before;
        } else if (before == seen_.end() || after->first < before->first) {
            changed.push_back(after->first);
            ++after;
        } else {
            if (!(before->second == after->second)) changed.push_back(after->first);
            ++before;
            ++after;
        }
    }
    seen_ = std::move(now);
    return changed;
}

std::vector<std::string> FolderWatcher::Advance(double seconds) {
    sinceLook_ += seconds;
    if (sinceLook_ < interval_) return {};
    return Poll();
}

}  // namespace engine
