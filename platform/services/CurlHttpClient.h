#pragma once

#include "platform/services/HttpClient.h"

namespace orchard {

// HTTP and HTTPS over libcurl (peers and their names verified, no
// redirects followed, answers capped at kMaxBodyBytes), one thread per
// request.
class CurlHttpClient : public HttpClient {
public:
    CurlHttpClient();
    std::future<HttpResponse> Send(HttpRequest request) override;

    // The blocking request the thread runs.
    static HttpResponse Perform(const HttpRequest& request);
};

}  // namespace orchard
