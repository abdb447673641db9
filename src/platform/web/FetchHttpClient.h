// The page's transport to the studio's server: each request is a fetch of the page's own origin
// (a path relative to the page, so a page served under a folder asks that folder), started at once
// and never awaited; the browser keeps its answer until the next Poll hands it to the frame. A
// fetch that fails or takes longer than ten seconds is answered with status 0.
#pragma once

#include <map>

#include "platform/HttpClient.h"

namespace engine::web {

class FetchHttpClient : public HttpClient {
public:
    void Send(HttpRequest request, Done done) override;
    void Poll() override;

private:
    int nextId_ = 1;
    std::map<int, Done> waiting_;
};

}  // namespace engine::web
