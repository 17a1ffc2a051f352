#pragma once

#include <nlohmann/json.hpp>

namespace orchard {

// The last answer of the cloud database about one player's document. A
// read that failed is its own state: it must never pass for a player with
// no cloud document.
struct CloudSnapshot {
    enum class Status { NotFetched, Failed, Absent, Present };

    Status status = Status::NotFetched;
    nlohmann::json value = nlohmann::json::object();

    bool Exists() const { return status == Status::Present; }
    static CloudSnapshot Of(nlohmann::json document) {
        return {Status::Present, std::move(document)};
    }
};

}  // namespace orchard
