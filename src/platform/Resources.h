// Text assets by path without extension ("Levels/Level 3" finds assets/Levels/Level 3.json),
// and the list of text assets under a folder in a stable, numerically aware order.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace engine {

class Resources {
public:
    // assetRoot: the assets folder. levelsOverride: when set, replaces the "Levels" folder.
    explicit Resources(std::string assetRoot, std::string levelsOverride = "");

    // The file's path for a text asset (first of .json, .txt, no extension), or nullopt.
    std::optional<std::string> PathOf(const std::string& assetPath) const;
    std::optional<std::string> LoadText(const std::string& assetPath) const;
    // The same text, or why it cannot be had: "there is no file …", "… cannot be read: <why>", or
    // "… is a FIFO, not a regular file" (and the size cap of ReadTextFile).
    Result<std::string> ReadText(const std::string& assetPath) const;
    // The names of the regular files directly under folder, with why the folder could not be
    // listed ("" when it could), "name: why" for each entry that could not be looked at, and the
    // entries of other kinds (folders, FIFOs, devices), which are never read as assets.
    struct Other {
        std::string name;
        std::filesystem::file_type type;
    };
    struct Listing {
        std::vector<std::string> names;
        std::string problem;
        std::vector<std::string> unreadable;
        std::vector<Other> others;
    };
    Listing ListFiles(const std::string& folder) const;
    // Asset paths ("Levels/Level 1", ...) of the text files directly under folder, ordered by
    // file name with runs of digits compared as numbers.
    std::vector<std::string> ListText(const std::string& folder) const;
    // A folder's path on disk, honouring the override.
    std::string FolderPath(const std::string& folder) const;
    const std::string& AssetRoot() const { return assetRoot_; }

private:
    std::string assetRoot_;
    std::string levelsOverride_;
};

// The installed data folder relative to the executable (QUARTET_INSTALLED_ASSETS, e.g.
// ../share/quartet), else an assets folder beside it, else the source tree's.
std::string DefaultAssetRoot();

// Natural order: "Level 2" before "Level 10".
bool NaturalLess(const std::string& a, const std::string& b);

}  // namespace engine
