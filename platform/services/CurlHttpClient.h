#pragma once

#include "platform/services/HttpClient.h"

namespace orchard {

// HTTP and HTTPS over libcurl (peers verified, no redirects followed), one
// thread per request.
class CurlHttpClient : public HttpClient {
public:
    CurlHttpClient();
    std::future<HttpResponse> Get(const std::string& url, double timeoutSeconds) override;

    // The blocking request the thread runs.
    static HttpResponse Fetch(const std::string& url, double timeoutSeconds);
};

}  // namespace orchard
