// The pages `quartet serve --web` sends: only files inside the folder, through links too (a
// compressed copy that links out of the folder is never sent), in the encoding asked for, with
// the caching a host gives versioned and unversioned addresses.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>

#include "TempDir.h"
#include "server/StaticFiles.h"

namespace {

struct Sent {
    int status;
    std::string body;
    std::string encoding;
    std::string cache;
};

class StaticFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_.Write("web/index.html", "page");
        dir_.Write("web/quartet.js", "plain js");
        dir_.Write("web/quartet.js.br", "brotli js");
        dir_.Write("web/app.js", "app");
        dir_.Write("secret.txt", "secret");
        dir_.Write("secret.txt.br", "secret br");
        std::filesystem::create_symlink(dir_.Path() / "secret.txt.br", dir_.Path() / "web/app.js.br");
        std::filesystem::create_symlink(dir_.Path() / "secret.txt", dir_.Path() / "web/linked.txt");
    }

    Sent Get(const std::string& path, const std::string& accept = "", bool versioned = false) {
        httplib::Request request;
        request.path = path;
        if (!accept.empty()) request.headers.emplace("Accept-Encoding", accept);
        if (versioned) request.params.emplace("v", "abc");
        httplib::Response response;
        quartet::server::StaticFiles(dir_.Path() / "web").Serve(request, response);
        return {response.status, response.body, response.get_header_value("Content-Encoding"),
                response.get_header_value("Cache-Control")};
    }

    TempDir dir_;
};

}  // namespace

TEST_F(StaticFilesTest, SendsOnlyWhatLiesInsideTheFolder) {
    const std::vector<std::tuple<std::string, int, std::string>> cases = {
        {"/", 200, "page"},
        {"/quartet.js", 200, "plain js"},
        {"/../secret.txt", 404, ""},
        {"/linked.txt", 404, ""},
        {"/quartet.js.br", 404, ""},
        {std::string("/index.html\0x", 13), 400, ""},
        {"/" + std::string(5000, 'a'), 400, ""},
    };
    for (const auto& [path, status, body] : cases) {
        const Sent sent = Get(path);
        EXPECT_EQ(sent.status, status) << path.substr(0, 40);
        if (status == 200) {
            EXPECT_EQ(sent.body, body) << path;
        }
    }
}

TEST_F(StaticFilesTest, SendsTheCompressedCopyOnlyWhenAskedAndConfined) {
    EXPECT_EQ(Get("/quartet.js", "gzip, br").body, "brotli js");
    EXPECT_EQ(Get("/quartet.js", "gzip, br").encoding, "br");
    EXPECT_EQ(Get("/quartet.js", "br;q=0").body, "plain js");
    // The brotli copy of app.js links out of the folder: the plain file goes instead.
    const Sent app = Get("/app.js", "br");
    EXPECT_EQ(app.body, "app");
    EXPECT_EQ(app.encoding, "");
}

TEST_F(StaticFilesTest, VersionedAddressesAreCachedForAYear) {
    EXPECT_EQ(Get("/quartet.js", "", true).cache, "public, max-age=31536000, immutable");
    EXPECT_EQ(Get("/quartet.js").cache, "no-cache");
}
