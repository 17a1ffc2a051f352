/*
 * Holds one request's identifier, sender and type as plain values, with no checks on what is set.
 */
#pragma once

#include <string>

#include "social/RequestType.h"

namespace orchard {

// One pending app request addressed to the player.
class Request {
public:
    // The reference points into this object, so copy the text if it must outlive the request.
    const std::string& RequestId() const { return mRequestId; }
    void setRequestId(std::string id) { mRequestId = std::move(id); }
    const std::string& FromName() const { return mFromName; }
    void setFromName(std::string name) { mFromName = std::move(name); }
    const std::string& FromId() const { return mFromId; }
    void setFromId(std::string id) { mFromId = std::move(id); }
    RequestType Type() const { return mType; }
    void setType(RequestType type) { mType = type; }

private:
    std::string mRequestId;
    std::string mFromName;
    std::string mFromId;
    // A request whose type was not set reads as SEND.
    RequestType mType = RequestType::SEND;
};

}  // namespace orchard
