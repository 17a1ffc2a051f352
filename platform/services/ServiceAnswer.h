#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/services/HttpClient.h"

namespace orchard {

// A JSON web service's answer as every network client reads it. The
// services name their errors in the body: {"error": {"message", "code",
// "error_subcode"}} (the social graph, the cloud sign-in) or {"error":
// "text"} (the cloud database).
struct ServiceAnswer {
    // Empty: a whole 2xx answer whose body is JSON.
    std::string error;
    long status = 0;
    // The parsed body (null when it is not JSON or did not arrive).
    nlohmann::json body;
    // What the body's error says, when it says anything.
    std::string errorMessage;
    long errorCode = 0;
    long errorSubcode = 0;

    bool ok() const { return error.empty(); }

    static ServiceAnswer Read(const HttpResponse& response);
};

}  // namespace orchard
