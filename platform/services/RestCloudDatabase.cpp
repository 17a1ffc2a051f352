/*
 * Turns each read or write into a task on the client's request thread, where exchange() makes the
 * blocking round trip. exchange() checks the document name and the address before it asks for an
 * id token, then sends, parses the answer and reports an Outcome. Read and Write turn that Outcome
 * into their own result type, log a failure and call `done` on the same thread.
 */
#include "platform/services/RestCloudDatabase.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/services/ServiceAnswer.h"

namespace orchard {

namespace {

// Compares plain ASCII ranges, so the result does not depend on the locale and bytes of accented
// letters are refused.
bool letterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The database's way of saying that the id token sent is out of date.
bool expiredToken(const ServiceAnswer& answer) {
    // Status 401 alone is not enough: a refusal for another reason would not be cured by a new
    // token, so it must not start a second try.
    return answer.status == 401 && answer.errorMessage.find("expired") != std::string::npos;
}

}  // namespace

RestCloudDatabase::RestCloudDatabase(Settings settings, RestCloudAuth& auth, HttpClient& http)
    : m_settings(std::move(settings)), m_auth(auth), m_http(http) {}

bool RestCloudDatabase::IsSafeKey(std::string_view child) {
    // all_of is true for an empty range, so the empty name needs its own test.
    return !child.empty() && child.size() <= kMaxChildLength &&
           std::all_of(child.begin(), child.end(), letterOrDigit);
}

void RestCloudDatabase::Read(const std::string& child,
                             std::function<void(const ReadResult&)> done) {
    // Name and callback are captured by value because the task may run after the caller's
    // arguments are gone.
    m_thread.Post([this, child, done = std::move(done)] {
        const Outcome outcome = exchange(HttpRequest::Method::Get, child, {});
        ReadResult result{outcome.end, outcome.error, std::nullopt};
        // An absent document ends as Completed with no value, so callers must test `end` before
        // they take a missing value for "no such document".
        if (outcome.end == CloudTaskEnd::Completed && !outcome.body.is_null()) {
            result.value = outcome.body;
        } else if (outcome.end != CloudTaskEnd::Completed) {
            logFailure("read", outcome.error);
        }
        if (done) {
            done(result);
        }
    });
}

void RestCloudDatabase::Write(const std::string& child, const nlohmann::json& document,
                              std::function<void(const WriteResult&)> done) {
    // The document becomes text on the caller's thread, so later changes to it do not reach the
    // request.
    m_thread.Post([this, child, body = document.dump(), done = std::move(done)] {
        const Outcome outcome = exchange(HttpRequest::Method::Put, child, body);
        if (outcome.end != CloudTaskEnd::Completed) {
            logFailure("write", outcome.error);
        }
        if (done) {
            done(WriteResult{outcome.end, outcome.error});
        }
    });
}

RestCloudDatabase::Outcome RestCloudDatabase::exchange(HttpRequest::Method method,
                                                       const std::string& child,
                                                       const std::string& body) {
    // Starts out Faulted, so each early return below is a failure without saying so.
    Outcome outcome;
    if (!IsSafeKey(child)) {
        outcome.error = "a document name must be 1 to " + std::to_string(kMaxChildLength) +
                        " letters and digits";
        return outcome;
    }
    if (!HttpClient::IsSecureAddress(m_settings.databaseBase)) {
        outcome.error = "the cloud database's address is not an https address";
        return outcome;
    }
    const char* what = method == HttpRequest::Method::Get ? "read" : "write";
    // Runs at most twice. A first 401 that says "expired" comes round with `renewed` true and asks
    // for a renewed token; a second such 401 is reported as a refusal.
    for (bool renewed = false;; renewed = true) {
        std::string error;
        const std::optional<std::string> token = m_auth.IdToken(renewed, error);
        if (!token) {
            outcome.error = error;
            return outcome;
        }
        HttpRequest request;
        request.method = method;
        // The token is escaped because it may hold characters with a meaning in a query; the name
        // needs no escaping after IsSafeKey.
        request.url = HttpClient::Join(m_settings.databaseBase, child + ".json") +
                      "?auth=" + HttpClient::Escape(*token);
        if (method == HttpRequest::Method::Put) {
            request.headers = {{"Content-Type", "application/json"}};
            request.body = body;
        }
        request.timeoutSeconds = m_settings.timeoutSeconds;
        const ServiceAnswer answer = ServiceAnswer::Read(m_http.Send(std::move(request)).get());
        if (answer.ok()) {
            outcome.end = CloudTaskEnd::Completed;
            outcome.body = answer.body;
            return outcome;
        }
        if (!renewed && expiredToken(answer)) {
            continue;
        }
        // Status 0 means no complete response came. A 2xx status can only get here when the body
        // was not JSON, as in "garbled its answer to the read: the answer is not JSON".
        const char* how = answer.status == 0 ? "did not answer the "
                          : answer.status >= 200 && answer.status < 300
                              ? "garbled its answer to the "
                              : "refused the ";
        // The services may echo what they were sent: the player's id too.
        std::vector<std::string> secrets = m_auth.Secrets();
        secrets.push_back(child);
        // Redacted before it is stored, since the same text goes to both the log and the caller.
        outcome.error = HttpClient::Redact(
            std::string("the cloud database ") + how + what + ": " + answer.error, secrets);
        return outcome;
    }
}

void RestCloudDatabase::logFailure(const char* what, const std::string& error) {
    // Logs the server's origin in place of the request's address, which carries the document name
    // and the id token.
    Log::Warning("[CLOUD] A document " + std::string(what) + " at " +
                 HttpClient::Origin(m_settings.databaseBase) + " failed: " + error);
}

}  // namespace orchard
