#pragma once

#include <future>
#include <string>

namespace orchard {

// What a web request brought back. `error` is empty on a 2xx answer.
struct HttpResponse {
    long status = 0;
    std::string body;
    std::string error;

    bool ok() const { return error.empty(); }
};

// Web requests, answered on another thread. The game polls the future from
// a routine (wait_for zero) and reads it on the main thread. Every request
// ends within its timeout.
class HttpClient {
public:
    // Longest answer read; anything longer fails the request.
    static constexpr std::size_t kMaxBodyBytes = 1u << 20;

    virtual ~HttpClient() = default;
    virtual std::future<HttpResponse> Get(const std::string& url, double timeoutSeconds) = 0;

    // The libcurl client, shared by the whole game.
    static HttpClient& Default();
};

}  // namespace orchard
