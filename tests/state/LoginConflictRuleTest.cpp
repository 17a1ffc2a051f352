/*
 * Runs the login decision over a table of cloud read results, local progress and session ids. A
 * read that failed or never happened has to leave both sides alone, while a document known to be
 * absent lets local progress be uploaded. Once a document is there, the session ids decide between
 * being in sync and asking the player, unless nothing local exists.
 */
#include <gtest/gtest.h>

#include "state/LoginConflictRule.h"

namespace orchard {
namespace {

using Decision = LoginConflictRule::Decision;
using Status = CloudSnapshot::Status;

TEST(LoginConflictRuleTest, AFailedReadIsNeverTakenForAnAbsentDocument) {
    const nlohmann::json same = {{"session_id", "dev_1"}, {"coin", 5}};
    const nlohmann::json other = {{"session_id", "dev_2"}};
    const nlohmann::json noId = {{"coin", 5}};
    struct Case {
        const char* name;
        CloudSnapshot cloud;
        bool localExists;
        Decision decision;
    };
    const Case cases[] = {
        {"read failed, local progress", {Status::Failed, {}}, true, Decision::KeepBoth},
        {"read failed, no local progress", {Status::Failed, {}}, false, Decision::KeepBoth},
        {"never fetched", {Status::NotFetched, {}}, true, Decision::KeepBoth},
        {"no document, local progress", {Status::Absent, {}}, true, Decision::UploadLocal},
        {"no document, nothing local", {Status::Absent, {}}, false, Decision::KeepBoth},
        {"same session", CloudSnapshot::Of(same), true, Decision::InSync},
        {"other session", CloudSnapshot::Of(other), true, Decision::AskPlayer},
        {"document without session id", CloudSnapshot::Of(noId), true, Decision::AskPlayer},
        {"fresh install, empty local id", CloudSnapshot::Of(same), true, Decision::AskPlayer},
        {"nothing local", CloudSnapshot::Of(other), false, Decision::TakeCloud},
    };
    for (const Case& c : cases) {
        // The local id hangs on the row's name. Renaming that row would give it dev_1, the id in
        // its document, and the decision would become InSync.
        const std::string local =
            std::string(c.name) == "fresh install, empty local id" ? "" : "dev_1";
        EXPECT_EQ(LoginConflictRule::Decide(c.cloud, c.localExists, local), c.decision) << c.name;
    }
}

}  // namespace
}  // namespace orchard
