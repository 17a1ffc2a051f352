#pragma once

#include <future>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orchard {

// One web request: what to ask, where, and how long to wait at most.
struct HttpRequest {
    enum class Method { Get, Post, Put, Delete };

    Method method = Method::Get;
    std::string url;
    // Sent as "name: value" lines.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    double timeoutSeconds = 10;
};

// What a web request brought back. `error` is empty on a 2xx answer.
// `complete` says whether a whole answer arrived (whatever its status):
// false when the request could not be sent, timed out, was cut off or was
// too long, and then `body` is nothing to read.
struct HttpResponse {
    long status = 0;
    std::string body;
    std::string error;
    bool complete = false;

    bool ok() const { return error.empty(); }
};

// Web requests, answered on another thread. The game polls the future from
// a routine (wait_for zero) and reads it on the main thread; a service
// thread may wait on it. Every request ends within its timeout, follows no
// redirect and verifies the peer of an https address.
class HttpClient {
public:
    // Longest answer read; anything longer fails the request.
    static constexpr std::size_t kMaxBodyBytes = 1u << 20;

    virtual ~HttpClient() = default;
    virtual std::future<HttpResponse> Send(HttpRequest request) = 0;
    std::future<HttpResponse> Get(const std::string& url, double timeoutSeconds);

    // The libcurl client, shared by the whole game.
    static HttpClient& Default();

    // `text` percent-encoded for a query string or a form body: letters,
    // digits and "-._~" stay, everything else becomes %XX.
    static std::string Escape(std::string_view text);
    // "name=value&..." with every name and value escaped.
    static std::string FormBody(const std::vector<std::pair<std::string, std::string>>& fields);
    // Whether secrets may be sent to `url`: https, or plain http to this
    // computer (127.0.0.1, localhost, [::1]) where no one listens in between.
    static bool IsSecureAddress(std::string_view url);
    // "scheme://host[:port]" of `url`, for the log: no path, no query, so no
    // ids or keys.
    static std::string Origin(std::string_view url);
    // `text` with every non-empty `secrets` occurrence replaced by "***".
    static std::string Redact(std::string text, const std::vector<std::string>& secrets);
    // "a/b" joined with exactly one slash between, whatever ends `base`.
    static std::string Join(std::string_view base, std::string_view path);
};

}  // namespace orchard
