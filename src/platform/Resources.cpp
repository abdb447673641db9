// Finding text assets on disk: by path without extension, and listed per folder in natural order.
#include "platform/Resources.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <system_error>

#include "platform/TextFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Turns asset names such as "Levels/Level 1" into files under one root folder, and lists folders
// with runs of digits ordered by value. Lookups and listings both take their folder from
// FolderPath, so a name made by ListText can be handed back to PathOf, LoadText or ReadText. No
// lookup or listing is cached; each call asks the file system again. DefaultAssetRoot works out a
// root from the running program's own location.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// -1, 0 or 1 comparing two digit runs by value; leading zeros do not count.
int CompareNumbers(std::string_view a, std::string_view b) {
    auto strip = [](std::string_view s) {
        // Stops one short of the end, so "000" becomes "0" and not an empty run.
        std::size_t i = 0;
        while (i + 1 < s.size() && s[i] == '0') ++i;
        return s.substr(i);
    };
    a = strip(a);
    b = strip(b);
    // Without leading zeros the longer run is the larger number: "007" against "12" becomes "7"
    // against "12" and gives -1. Runs of equal length compare correctly as plain text.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The match is case-sensitive. A file with no extension is not listed, although PathOf can still
// find it by its bare name.
bool IsTextAsset(const fs::path& file) { return file.extension() == ".json" || file.extension() == ".txt"; }

}  // namespace

// Walks both names together, taking two digit runs as whole numbers and anything else byte by
// byte. "Level 2" sorts before "Level 10" because the runs compare as 2 and 10, where plain text
// would compare '2' with '1'.
bool NaturalLess(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            std::size_t i2 = i, j2 = j;
            while (i2 < a.size() && IsDigit(a[i2])) ++i2;
            while (j2 < b.size() && IsDigit(b[j2])) ++j2;
            int c =
                CompareNumbers(std::string_view(a).substr(i, i2 - i), std::string_view(b).substr(j, j2 - j));
            if (c != 0) return c < 0;
            i = i2;
            j = j2;
        } else {
            // Compared unsigned, so bytes of 128 and up, as in UTF-8 names, sort after ASCII
            // whether or not char is signed.
            if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
            ++i;
            ++j;
        }
    }
    // One name ran out first, and the shorter one sorts first: "Level" before "Level 1".
    if ((i < a.size()) != (j < b.size())) return j < b.size();
    // Equal as numbers ("Level 01" and "Level 1"): plain order keeps the ordering strict.
    return a < b;
}

Resources::Resources(std::string assetRoot, std::string levelsOverride)
    : assetRoot_(std::move(assetRoot)), levelsOverride_(std::move(levelsOverride)) {}

std::string Resources::FolderPath(const std::string& folder) const {
    // Only the exact folder "Levels" is redirected; "Levels/Extra" still resolves under the asset
    // root.
    if (folder == "Levels" && !levelsOverride_.empty()) return levelsOverride_;
    if (folder.empty()) return assetRoot_;
    return (fs::path(assetRoot_) / folder).string();
}

std::optional<std::string> Resources::PathOf(const std::string& assetPath) const {
    auto slash = assetPath.rfind('/');
    std::string folder = slash == std::string::npos ? "" : assetPath.substr(0, slash);
    std::string name = slash == std::string::npos ? assetPath : assetPath.substr(slash + 1);
    if (name.empty()) return std::nullopt;
    fs::path base = fs::path(FolderPath(folder)) / name;
    for (const char* extension : {".json", ".txt", ""}) {
        fs::path candidate = base;
        // Appends and does not replace, so a name with a dot in it stays whole: "Level 1.5"
        // becomes "Level 1.5.json". The empty extension lets a name that already carries its own
        // match too.
        candidate += extension;
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& assetPath) const {
    // The reason for a failure is dropped here; callers that must report it use ReadText.
    Result<std::string> text = ReadText(assetPath);
    if (!text) return std::nullopt;
    return std::move(*text);
}

Result<std::string> Resources::ReadText(const std::string& assetPath) const {
    auto slash = assetPath.rfind('/');
    std::string folder = slash == std::string::npos ? "" : assetPath.substr(0, slash);
    std::string name = slash == std::string::npos ? assetPath : assetPath.substr(slash + 1);
    fs::path base = fs::path(FolderPath(folder)) / name;
    // The first regular file is the asset, as PathOf finds it; only when there is none is a
    // candidate of another kind (a FIFO "Level 1.json") named, so it is not taken for missing.
    std::optional<std::string> other;
    for (const char* extension : {".json", ".txt", ""}) {
        fs::path candidate = base;
        candidate += extension;
        std::error_code ec;
        fs::file_status status = fs::status(candidate, ec);
        // A missing file can also set ec, so that code passes on to the exists test below. Other
        // errors end the search, so an unreadable .json is reported and not hidden by a .txt
        // beside it.
        if (ec && ec != std::errc::no_such_file_or_directory)
            return Result<std::string>::Fail(candidate.string() + " cannot be read: " + ec.message());
        if (!fs::exists(status)) continue;
        if (!fs::is_regular_file(status)) {
            // Keeps the first such candidate, and leaves out the bare name, where a folder of the
            // same name may well stand.
            if (!other && *extension)
                other = candidate.string() + " is " + FileKindName(status.type()) + ", not a regular file";
            continue;
        }
        Result<std::string> text = ReadTextFile(candidate.string());
        if (!text) return Result<std::string>::Fail(candidate.string() + " " + text.error());
        return text;
    }
    if (other) return Result<std::string>::Fail(*other);
    return Result<std::string>::Fail("there is no file " + base.string() + ".json");
}

Resources::Listing Resources::ListFiles(const std::string& folder) const {
    Listing out;
    std::error_code ec;
    fs::directory_iterator it(FolderPath(folder), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, so one entry whose type cannot be read is noted without ending the
        // loop.
        std::error_code typeError;
        bool regular = it->is_regular_file(typeError);
        if (typeError)
            out.unreadable.push_back(it->path().filename().string() + ": " + typeError.message());
        else if (regular)
            out.names.push_back(it->path().filename().string());
        else if (it->exists(typeError))
            out.others.push_back({it->path().filename().string(), it->status(typeError).type()});
    }
    // Set when the folder cannot be opened or the walk breaks off; names gathered before that are
    // still returned.
    if (ec) out.problem = ec.message();
    std::sort(out.names.begin(), out.names.end(), NaturalLess);
    return out;
}

std::vector<std::string> Resources::ListText(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list with no reason; ListFiles reports one.
    for (fs::directory_iterator it(FolderPath(folder), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && IsTextAsset(it->path())) names.push_back(it->path().filename());
    }
    std::sort(names.begin(), names.end(), NaturalLess);

    // "Level 1.json" and "Level 1.txt" are one asset path; PathOf finds the first anyway.
    std::vector<std::string> assets;
    // Comparing neighbours would not be enough: "a.json", "a.k.json" and "a.txt" sort in that
    // order, with both files of asset "a" apart.
    std::set<std::string> seen;
    for (const auto& name : names) {
        std::string asset = fs::path(name).stem().string();
        if (!folder.empty()) asset = folder + "/" + asset;
        if (seen.insert(asset).second) assets.push_back(asset);
    }
    return assets;
}

std::string DefaultAssetRoot() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
#ifdef QUARTET_INSTALLED_ASSETS
        // Installed, the data folder is found from the program's own place, so a package and a
        // copy moved to another prefix both work.
        fs::path installed = (exe.parent_path() / QUARTET_INSTALLED_ASSETS).lexically_normal();
        if (fs::is_directory(installed, ec)) return installed.string();
#endif
        fs::path beside = exe.parent_path() / "assets";
        if (fs::is_directory(beside, ec)) return beside.string();
    }
    // The build-time path is the last resort, returned without checking that it exists.
    return QUARTET_SOURCE_ASSETS;
}

}  // namespace engine
