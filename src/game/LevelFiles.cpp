// Finding the level files by name.
#include "game/LevelFiles.h"

#include <algorithm>

#include "game/Level.h"
#include "platform/Format.h"
#include "platform/Resources.h"
#include "platform/TextFile.h"

namespace quartet {

// Lists the levels folder once and keeps the numbers found in its file names, then answers from
// that list which level a stored index plays. Regular files and other entries go through the same
// name test, so an unrelated folder or pipe is not reported. Numbers are sorted before duplicates
// are dropped, since "Level 3.json" and "Level 3.txt" both give 3, and the lookups rely on that
// order.
LevelFiles LevelFiles::Find(const engine::Resources& resources) {
    LevelFiles files;
    files.folder = resources.FolderPath("Levels");
    engine::Resources::Listing listing = resources.ListFiles("Levels");
    files.problem = listing.problem;
    files.unreadable = listing.unreadable;
    for (const std::string& name : listing.names)
        if (int k = NumberOfName(name); k > 0) files.numbers.push_back(k);
    for (const engine::Resources::Other& other : listing.others)
        if (NumberOfName(other.name) > 0)
            files.notFiles.push_back(
                {other.name, "is " + engine::FileKindName(other.type) + ", not a regular file"});
    std::sort(files.numbers.begin(), files.numbers.end());
    files.numbers.erase(std::unique(files.numbers.begin(), files.numbers.end()), files.numbers.end());
    return files;
}

int LevelFiles::NumberOfName(const std::string& name) {
    constexpr std::string_view kPrefix = "Level ";
    std::string_view rest(name);
    if (rest.substr(0, kPrefix.size()) != kPrefix) return 0;
    rest.remove_prefix(kPrefix.size());
    std::size_t dot = rest.rfind('.');
    if (dot == std::string_view::npos) return 0;
    std::string_view extension = rest.substr(dot), digits = rest.substr(0, dot);
    if (extension != ".json" && extension != ".txt") return 0;
    // Nine digits at most keep the value within an int, and refusing a leading 0 rules out level 0
    // and a second spelling such as "Level 07.json".
    if (digits.empty() || digits.size() > 9 || digits[0] == '0') return 0;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
    return engine::ParseInt(digits).value_or(0);
}

bool LevelFiles::Has(int k) const { return std::binary_search(numbers.begin(), numbers.end(), k); }

int LevelFiles::NumberFor(int s) const {
    if (numbers.empty() || Has(s)) return s;
    if (s < 1) return numbers.front();
    // The position the stored index picks among the levels that exist, wrapped as ever.
    const int position = Level::LevelNumberFor(s, static_cast<int>(numbers.size()));
    // Positions count from 1: with levels 2, 5 and 9, index 7 gives 7 mod 3 + 1 = 2, so level 5.
    return numbers[static_cast<std::size_t>(position - 1)];
}

}  // namespace quartet
