// The levels of the levels folder: only files named "Level k.json" or "Level k.txt" (k a whole
// number from 1, without leading zeros) are levels; anything else there is not one, and a gap in
// the numbers hides no level after it.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace quartet {

struct LevelFiles {
    std::vector<int> numbers;             // ascending, each once
    std::string folder;                   // the folder's path on disk
    std::string problem;                  // why the folder could not be listed; "" when it could
    std::vector<std::string> unreadable;  // "name: why" of entries that could not be looked at
    // Entries named as levels that are not regular files, with why ("is a FIFO, not a regular
    // file"): never read, so that nothing can make the game wait on them.
    struct NotAFile {
        std::string name;
        std::string reason;
    };
    std::vector<NotAFile> notFiles;

    static LevelFiles Find(const engine::Resources& resources);
    // k for the file name "Level k.json" or "Level k.txt", 0 for any other name.
    static int NumberOfName(const std::string& name);
    // The level that stored index s plays: level s when it exists, otherwise the level at the
    // position Level::LevelNumberFor(s, n) gives among the n that exist (with levels 1 to n, the
    // same wrap-around: s mod n + 1). s itself when there is none.
    int NumberFor(int s) const;
    bool Has(int k) const;
};

}  // namespace quartet
