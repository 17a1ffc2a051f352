/*
 * Reduces an HTTP response to one verdict, `error`, plus whatever error details the body names. A
 * response that did not arrive whole keeps status 0, which callers use to tell silence from a
 * refusal.
 */
#include "platform/services/ServiceAnswer.h"

namespace orchard {

namespace {

// A missing or non-integer field, such as a code sent as text, counts as 0.
long number(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<long>() : 0;
}

}  // namespace

ServiceAnswer ServiceAnswer::Read(const HttpResponse& response) {
    ServiceAnswer answer;
    // Discarded rather than null, because the JSON text "null" is a valid answer: the database's
    // absent document.
    answer.body = nlohmann::json::value_t::discarded;
    if (!response.complete) {
        answer.error = response.error.empty() ? "no answer" : response.error;
        return answer;
    }
    answer.status = response.status;
    // With exceptions turned off, a malformed body gives a discarded value instead of throwing.
    answer.body = nlohmann::json::parse(response.body, nullptr, false);
    if (answer.body.is_object()) {
        if (const auto it = answer.body.find("error"); it != answer.body.end()) {
            if (it->is_string()) {
                answer.errorMessage = it->get<std::string>();
            } else if (it->is_object()) {
                answer.errorMessage = it->value("message", std::string());
                answer.errorCode = number(*it, "code");
                answer.errorSubcode = number(*it, "error_subcode");
            }
        }
    }
    // The service's own message wins over the transport's: a 401 with {"error": "Token expired"}
    // gives "Token expired (HTTP 401)". An "error" field in a successful response fills
    // errorMessage but leaves ok() true.
    if (!response.ok()) {
        answer.error = answer.errorMessage.empty() ? response.error
                                                   : answer.errorMessage + " (HTTP " +
                                                         std::to_string(response.status) + ")";
    } else if (answer.body.is_discarded()) {
        answer.error = "the answer is not JSON";
    }
    return answer;
}

}  // namespace orchard
