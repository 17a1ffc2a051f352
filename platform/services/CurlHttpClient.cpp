/*
 * Performs blocking libcurl GETs, each on its own thread, and reports transfer failures, oversized
 * answers and non-2xx statuses as the error text of an HttpResponse. Get starts the thread, Fetch
 * runs the transfer on a handle of its own, and collect gathers the body piece by piece.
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

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const std::size_t bytes = size * count;
    if (body->text.size() + bytes > HttpClient::kMaxBodyBytes) {
        // Returning fewer bytes than were delivered makes libcurl abort the transfer; the flag
        // lets Fetch tell this from other write errors.
        body->tooLong = true;
        return 0;
    }
    body->text.append(data, bytes);
    return bytes;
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

std::future<HttpResponse> CurlHttpClient::Get(const std::string& url, double timeoutSeconds) {
    // The lambda copies the url because the caller's string may be gone before the thread reads
    // it. Destroying the returned future waits for the request to finish.
    return std::async(std::launch::async,
                      [url, timeoutSeconds] { return Fetch(url, timeoutSeconds); });
}

HttpResponse CurlHttpClient::Fetch(const std::string& url, double timeoutSeconds) {
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "cannot start a web request";
        return response;
    }
    Body body;
    char errorText[CURL_ERROR_SIZE] = {};
    // libcurl takes 0 as no time limit, so 0.0004 seconds, which truncates to 0 ms, becomes 1 ms.
    const long timeoutMs = std::max(1L, static_cast<long>(timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for timeouts, which is unsuitable with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    curl_easy_cleanup(curl);
    // Tested first, since an aborted transfer also sets code to a write error.
    if (body.tooLong) {
        response.error = "the answer is longer than " + std::to_string(kMaxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        response.error = errorText[0] ? errorText : curl_easy_strerror(code);
    } else if (response.status < 200 || response.status >= 300) {
        response.error = "the server answered HTTP " + std::to_string(response.status);
    }
    response.body = std::move(body.text);
    return response;
}

}  // namespace orchard
