// Static files for `quartet serve --web`.
#include "server/StaticFiles.h"

#include <httplib.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <sstream>

#include "platform/Format.h"

namespace quartet::server {

namespace {

namespace fs = std::filesystem;

// Keyed by extension with its dot. The static local is built once, on first use, even when several
// threads arrive together.
const std::map<std::string, std::string>& Types() {
    static const std::map<std::string, std::string> types = {{".html", "text/html; charset=utf-8"},
                                                             {".js", "text/javascript; charset=utf-8"},
                                                             {".wasm", "application/wasm"},
                                                             {".data", "application/octet-stream"},
                                                             {".webmanifest", "application/manifest+json"},
                                                             {".json", "application/json"},
                                                             {".png", "image/png"},
                                                             {".css", "text/css; charset=utf-8"},
                                                             {".woff2", "font/woff2"},
                                                             {".svg", "image/svg+xml"}};
    return types;
}

// Whether the Accept-Encoding header allows `coding` (q=0 refuses it).
bool Accepts(const std::string& header, const std::string& coding) {
    // The first entry that names the coding decides. For "gzip;q=0, br", gzip is refused and br
    // allowed.
    std::stringstream parts(header);
    std::string part;
    while (std::getline(parts, part, ',')) {
        const auto semicolon = part.find(';');
        std::string name = part.substr(0, semicolon);
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        if (name != coding) continue;
        if (semicolon == std::string::npos) return true;
        std::string q = part.substr(semicolon + 1);
        q.erase(0, q.find_first_not_of(' '));
        // Looks past "q=" for anything but zeros and dots: "q=0" and "q=0.000" refuse, while the 5
        // in "q=0.5" allows.
        return !(q.rfind("q=0", 0) == 0 && q.find_first_not_of("0.", 2) == std::string::npos);
    }
    return false;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream body;
    body << in.rdbuf();
    return body.str();
}

}  // namespace

StaticFiles::StaticFiles(const fs::path& root) {
    std::error_code error;
    // Resolved once, links included, so that Confined compares real paths. A root that cannot be
    // resolved stays empty, and Resolve then refuses every request.
    root_ = fs::canonical(root, error);
    if (error) root_.clear();
}

fs::path StaticFiles::Confined(const fs::path& candidate) const {
    std::error_code error;
    // Follows links and ".." to the real file, and fails when nothing is there, so the check below
    // judges where the path truly leads.
    const fs::path real = fs::canonical(candidate, error);
    if (error || !fs::is_regular_file(real, error)) return {};
    // Compares whole path components, not characters: with the root /srv/web, /srv/web2/a.js does
    // not match.
    const auto [rootEnd, realAt] = std::mismatch(root_.begin(), root_.end(), real.begin(), real.end());
    if (rootEnd != root_.end() || realAt == real.end()) return {};
    return real;
}

fs::path StaticFiles::Resolve(const std::string& urlPath) const {
    if (root_.empty() || urlPath.find('\0') != std::string::npos || urlPath.size() > 1024) return {};
    std::string relative = urlPath;
    // Leading slashes must go, because joining an absolute path to root_ would replace root_
    // altogether. "/" becomes "index.html" and "/docs/" becomes "docs/index.html".
    relative.erase(0, relative.find_first_not_of('/'));
    if (relative.empty() || relative.back() == '/') relative += "index.html";
    const fs::path path(relative);
    // The compressed copies are only ever sent in place of their plain file.
    if (path.extension() == ".gz" || path.extension() == ".br") return {};
    return Confined(root_ / path);
}

void StaticFiles::Serve(const httplib::Request& request, httplib::Response& response) const {
    if (request.path.find('\0') != std::string::npos || request.path.size() > 1024) {
        response.status = 400;
        response.set_content("the address cannot be resolved\n", "text/plain");
        return;
    }
    const fs::path path = Resolve(request.path);
    if (path.empty()) {
        response.status = 404;
        response.set_content("not found\n", "text/plain");
        return;
    }
    fs::path body = path;
    std::string encoding;
    bool compressible = false;
    // Brotli comes first and wins when both are accepted. The loop goes on after a choice, and
    // compressible is set even when the client accepts neither copy, since the answer still
    // depends on its header and needs Vary.
    for (const auto& [name, suffix] : {std::pair{"br", ".br"}, std::pair{"gzip", ".gz"}}) {
        // A copy may itself be a link, so it passes the same check as the plain file.
        const fs::path copy = Confined(path.string() + suffix);
        if (copy.empty()) continue;
        compressible = true;
        if (encoding.empty() && Accepts(request.get_header_value("Accept-Encoding"), name)) {
            encoding = name;
            body = copy;
        }
    }
    struct stat info {};
    if (::stat(body.c_str(), &info) != 0) {
        response.status = 404;
        return;
    }
    // Made from the name, size and modification time of the file actually sent, so the plain and
    // compressed forms get different tags and nothing has to be read to answer 304.
    const std::string etag =
        "\"" +
        std::to_string(std::hash<std::string>{}(
            body.filename().string() + ":" + engine::FormatInt(info.st_size) + ":" +
            engine::FormatInt(info.st_mtim.tv_sec) + "." + engine::FormatInt(info.st_mtim.tv_nsec))) +
        "\"";
    // Looked up from the plain path, as the copy's own extension would be ".br" or ".gz".
    const auto type = Types().find(path.extension().string());
    response.set_header("ETag", etag);
    // Any address with a "v" parameter may be cached for a year without asking again, so changed
    // content needs a new address. Others are checked against the ETag on each use.
    response.set_header("Cache-Control",
                        request.has_param("v") ? "public, max-age=31536000, immutable" : "no-cache");
    if (compressible) response.set_header("Vary", "Accept-Encoding");
    if (!encoding.empty()) response.set_header("Content-Encoding", encoding);
    if (path.filename() == "sw.js") response.set_header("Service-Worker-Allowed", "./");
    // Tested after the headers are set, so a 304 carries the same caching headers as the full
    // answer.
    if (request.get_header_value("If-None-Match") == etag) {
        response.status = 304;
        return;
    }
    response.status = 200;
    response.set_content(ReadAll(body), type == Types().end() ? "application/octet-stream" : type->second);
}

}  // namespace quartet::server
