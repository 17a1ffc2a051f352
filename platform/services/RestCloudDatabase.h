#pragma once

#include <string>
#include <string_view>

#include "platform/services/Cloud.h"
#include "platform/services/HttpClient.h"
#include "platform/services/RequestThread.h"
#include "platform/services/RestCloudAuth.h"

namespace orchard {

// The cloud's document database over its published REST interface: each
// document is the JSON at "{base}/{child}.json", read with GET and replaced
// whole with PUT, with the signed-in user's id token as `auth`. An id token
// the database finds expired is renewed once and the request sent again.
// Answers come on this client's own thread.
//
// Only a whole, readable answer counts: "null" is an absent document; a
// server error, a refusal, a time-out, an answer cut off or not JSON ends
// the task faulted, never as an absent document.
class RestCloudDatabase : public CloudDatabase {
public:
    struct Settings {
        // "https://PROJECT.firebaseio.com" (a path below the root is allowed).
        std::string databaseBase;
        double timeoutSeconds = 15;
    };
    // Longest document name accepted.
    static constexpr std::size_t kMaxChildLength = 128;

    // `auth` signs the requests; the caller keeps it alive.
    RestCloudDatabase(Settings settings, RestCloudAuth& auth,
                      HttpClient& http = HttpClient::Default());

    void Read(const std::string& child, std::function<void(const ReadResult&)> done) override;
    void Write(const std::string& child, const nlohmann::json& document,
               std::function<void(const WriteResult&)> done) override;

    // Whether `child` can name a document: letters and digits only, so that
    // it stays one segment of the address whatever it holds.
    static bool IsSafeKey(std::string_view child);

private:
    struct Outcome {
        CloudTaskEnd end = CloudTaskEnd::Faulted;
        std::string error;
        nlohmann::json body;
    };
    // Sends the request and reads its answer, renewing the id token once.
    Outcome exchange(HttpRequest::Method method, const std::string& child, const std::string& body);
    void logFailure(const char* what, const std::string& error);

    const Settings m_settings;
    RestCloudAuth& m_auth;
    HttpClient& m_http;
    // Last: its thread stops before the members it uses go.
    RequestThread m_thread;
};

}  // namespace orchard
