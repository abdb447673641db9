// The browser build served as a real host serves it: each file in the encoding the browser asks
// for (the brotli or gzip copies beside it), versioned addresses ("?v=") cached for a year as
// immutable, everything else revalidated (ETag, 304). Every file it may send, compressed copies
// included, is resolved through its links and must lie inside the root.
#pragma once

#include <filesystem>
#include <string>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace quartet::server {

class StaticFiles {
public:
    explicit StaticFiles(const std::filesystem::path& root);
    void Serve(const httplib::Request& request, httplib::Response& response) const;

    // The file inside the root that `urlPath` names (already percent-decoded), or empty when there
    // is none or it would lie outside the root.
    std::filesystem::path Resolve(const std::string& urlPath) const;

private:
    std::filesystem::path Confined(const std::filesystem::path& candidate) const;
    std::filesystem::path root_;
};

}  // namespace quartet::server
