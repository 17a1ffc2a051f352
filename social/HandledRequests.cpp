/*
 * Keeps the handled ids as a JSON array in one preference, which both calls read afresh, so no
 * second copy can go stale.
 */
#include "social/HandledRequests.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

namespace orchard {

namespace {

// The stored list, oldest first; a damaged value reads as an empty list.
std::vector<std::string> storedIds() {
    // Parsed without exceptions: broken text gives a discarded value, which fails the array test
    // below.
    const nlohmann::json list =
        nlohmann::json::parse(Prefs::GetString(HandledRequests::PrefsKey, "[]"), nullptr, false);
    std::vector<std::string> ids;
    if (!list.is_array()) {
        return ids;
    }
    for (const nlohmann::json& id : list) {
        if (id.is_string()) {
            ids.push_back(id.get<std::string>());
        }
    }
    return ids;
}

}  // namespace

bool HandledRequests::Contains(const std::string& requestId) {
    const std::vector<std::string> ids = storedIds();
    return std::find(ids.begin(), ids.end(), requestId) != ids.end();
}

void HandledRequests::Mark(const std::string& requestId) {
    if (requestId.empty()) {
        return;
    }
    std::vector<std::string> ids = storedIds();
    // An id marked again moves to the newest end instead of standing twice; with 256 stored, a new
    // one pushes out the first.
    std::erase(ids, requestId);
    ids.push_back(requestId);
    if (ids.size() > Capacity) {
        ids.erase(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(Capacity));
    }
    Prefs::SetString(PrefsKey, nlohmann::json(ids).dump());
    // With no save folder set the save is skipped, and no warning is logged.
    if (!Prefs::Directory().empty() && !Prefs::Save()) {
        Log::Warning(
            "[SOCIAL] The handled requests could not be saved; they are kept for this run");
    }
}

}  // namespace orchard
