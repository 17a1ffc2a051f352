/*
 * Performs HTTP requests with libcurl's blocking easy interface, each on its own thread. Send
 * moves the request into a std::async task whose future carries what Perform returns. Perform
 * checks the headers, sets the transfer's options, lets libcurl feed the answer to collect piece
 * by piece, and turns the outcome into a body, an error text or both. Each call has its own
 * handle, buffers and header list, so concurrent requests share only libcurl's global state, which
 * the constructor sets up once.
 */
#include "platform/services/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace orchard {

namespace {

struct Body {
    std::string text;
    bool tooLong = false;
};

// Returning a count other than the one offered makes libcurl abort with a write error, so tooLong
// records the real reason for Perform. A piece that would pass the limit is dropped whole; an
// answer of exactly kMaxBodyBytes still fits.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const std::size_t bytes = size * count;
    if (body->text.size() + bytes > HttpClient::kMaxBodyBytes) {
        body->tooLong = true;
        return 0;
    }
    body->text.append(data, bytes);
    return bytes;
}

const char* methodName(HttpRequest::Method method) {
    switch (method) {
        case HttpRequest::Method::Get:
            return "GET";
        case HttpRequest::Method::Post:
            return "POST";
        case HttpRequest::Method::Put:
            return "PUT";
        case HttpRequest::Method::Delete:
            return "DELETE";
    }
    return "GET";
}

// The request's headers as libcurl takes them; freed with the list.
struct HeaderList {
    curl_slist* list = nullptr;
    ~HeaderList() { curl_slist_free_all(list); }
    bool add(const std::string& line) {
        // On failure curl_slist_append returns null and leaves the old list as it was, so list is
        // replaced only after the check and the destructor can still free it.
        curl_slist* grown = curl_slist_append(list, line.c_str());
        if (!grown) {
            return false;
        }
        list = grown;
        return true;
    }
};

// A header line with a line break in it would start a header of its own.
bool safeHeader(const std::pair<std::string, std::string>& header) {
    const auto breaks = [](const std::string& text) {
        return text.find_first_of("\r\n") != std::string::npos;
    };
    // A colon in the name would move the split: name "A:B" with value "c" would be read as header
    // A with value "B: c".
    return !header.first.empty() && header.first.find(':') == std::string::npos &&
           !breaks(header.first) && !breaks(header.second);
}

}  // namespace

HttpClient& HttpClient::Default() {
    static CurlHttpClient client;
    return client;
}

CurlHttpClient::CurlHttpClient() {
    static std::once_flag started;
    std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::future<HttpResponse> CurlHttpClient::Send(HttpRequest request) {
    // The future of std::async waits in its destructor, so a caller that drops it blocks until the
    // request has ended.
    return std::async(std::launch::async,
                      [request = std::move(request)] { return Perform(request); });
}

HttpResponse CurlHttpClient::Perform(const HttpRequest& request) {
    HttpResponse response;
    HeaderList headers;
    for (const auto& header : request.headers) {
        if (!safeHeader(header)) {
            response.error = "a request header is not a single line";
            return response;
        }
        if (!headers.add(header.first + ": " + header.second)) {
            response.error = "cannot start a web request";
            return response;
        }
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "cannot start a web request";
        return response;
    }
    Body body;
    char errorText[CURL_ERROR_SIZE] = {};
    // libcurl reads 0 as no limit or as its default, so tiny timeouts are raised to 1 ms: 0.0004 s
    // gives 0, then 1; 2.5 s gives 2500.
    const long timeoutMs = std::max(1L, static_cast<long>(request.timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(HttpClient::kMaxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
    switch (request.method) {
        case HttpRequest::Method::Get:
            break;
        case HttpRequest::Method::Delete:
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, methodName(request.method));
            break;
        case HttpRequest::Method::Post:
        case HttpRequest::Method::Put:
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            // libcurl keeps this pointer without copying, so request must outlive
            // curl_easy_perform; the explicit size lets the body contain zero bytes.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(request.body.size()));
            if (request.method == HttpRequest::Method::Put) {
                // PUT sends its body the POST way, with only the verb replaced.
                curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, methodName(request.method));
            }
            break;
    }
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    curl_easy_cleanup(curl);
    if (body.tooLong || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = "the answer is longer than " + std::to_string(kMaxBodyBytes) + " bytes";
        return response;
    }
    if (code != CURLE_OK) {
        response.error = errorText[0] ? errorText : curl_easy_strerror(code);
        return response;
    }
    // Complete means that the whole answer arrived, whatever its status: a 404 or an unfollowed
    // 302 sets error and still keeps its body.
    response.complete = true;
    if (response.status < 200 || response.status >= 300) {
        response.error = "the server answered HTTP " + std::to_string(response.status);
    }
    response.body = std::move(body.text);
    return response;
}

}  // namespace orchard
