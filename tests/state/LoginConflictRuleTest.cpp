/*
 * Runs the login decision over one table of situations: what the cloud read gave, whether local
 * progress exists, and which session id the device holds. Each row goes straight into the static
 * Decide and is compared with the expected decision, so the rows share no state and their order
 * does not matter.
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
    const nlohmann::json emptyId = {{"session_id", ""}, {"coin", 5}};
    struct Case {
        const char* name;
        CloudSnapshot cloud;
        bool localExists;
        const char* localId;
        Decision decision;
    };
    // Only the Absent status with local progress leads to an upload. Failed and NotFetched keep
    // both sides, because an upload after a network error could overwrite a cloud save nobody had
    // seen. Two empty ids do not count as the same session: that row expects the player to be
    // asked, not InSync.
    const Case cases[] = {
        {"read failed, local progress", {Status::Failed, {}}, true, "dev_1", Decision::KeepBoth},
        {"read failed, no local progress",
         {Status::Failed, {}},
         false,
         "dev_1",
         Decision::KeepBoth},
        {"never fetched", {Status::NotFetched, {}}, true, "dev_1", Decision::KeepBoth},
        {"no document, local progress", {Status::Absent, {}}, true, "dev_1", Decision::UploadLocal},
        {"no document, nothing local", {Status::Absent, {}}, false, "dev_1", Decision::KeepBoth},
        {"same session", CloudSnapshot::Of(same), true, "dev_1", Decision::InSync},
        {"other session", CloudSnapshot::Of(other), true, "dev_1", Decision::AskPlayer},
        {"document without session id", CloudSnapshot::Of(noId), true, "dev_1",
         Decision::AskPlayer},
        {"fresh install, empty local id", CloudSnapshot::Of(same), true, "", Decision::AskPlayer},
        {"both ids empty", CloudSnapshot::Of(emptyId), true, "", Decision::AskPlayer},
        {"nothing local", CloudSnapshot::Of(other), false, "dev_1", Decision::TakeCloud},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoginConflictRule::Decide(c.cloud, c.localExists, c.localId), c.decision)
            << c.name;
    }
}

}  // namespace
}  // namespace orchard
