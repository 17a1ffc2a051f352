#include "state/LoginConflictRule.h"

namespace orchard {

LoginConflictRule::Decision LoginConflictRule::Decide(const CloudSnapshot& cloud, bool localExists,
                                                      std::string_view localSessionId) {
    switch (cloud.status) {
        case CloudSnapshot::Status::NotFetched:
        case CloudSnapshot::Status::Failed:
            return Decision::KeepBoth;
        case CloudSnapshot::Status::Absent:
            return localExists ? Decision::UploadLocal : Decision::KeepBoth;
        case CloudSnapshot::Status::Present:
            break;
    }
    if (!localExists) {
        return Decision::TakeCloud;
    }
    // A document without a session id cannot be compared: it counts as
    // different. So do two empty ids: neither copy has been given one, so
    // nothing says they hold the same progress.
    const auto it = cloud.value.find("session_id");
    if (it == cloud.value.end() || !it->is_string() || it->get<std::string>().empty()) {
        return Decision::AskPlayer;
    }
    return it->get<std::string>() == localSessionId ? Decision::InSync : Decision::AskPlayer;
}

}  // namespace orchard
