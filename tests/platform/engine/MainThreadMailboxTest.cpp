#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/Dispatcher.h"
#include "platform/engine/MainThreadMailbox.h"

namespace orchard {
namespace {

// Answers posted from another thread run on the main thread's next round,
// and none runs once the mailbox is closed: not even one already queued.
TEST(MainThreadMailboxTest, PostsRunOnTheMainThreadAndNoneAfterClosing) {
    Dispatcher dispatcher;
    const auto mailbox = MainThreadMailbox::Opened();
    const std::thread::id main = std::this_thread::get_id();
    int ran = 0;
    std::thread::id ranOn;
    std::thread([&] {
        mailbox->Post([&] {
            ++ran;
            ranOn = std::this_thread::get_id();
        });
    }).join();
    EXPECT_EQ(ran, 0) << "nothing runs on the posting thread";
    dispatcher.runPending();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ranOn, main);

    const std::function<void()> wrapped = mailbox->Wrap([&] { ++ran; });
    std::thread(wrapped).join();
    mailbox->Close();
    dispatcher.runPending();
    EXPECT_EQ(ran, 1) << "queued before the close, dropped after it";
    wrapped();
    EXPECT_EQ(dispatcher.pendingCount(), 0u) << "nothing is queued once closed";
}

}  // namespace
}  // namespace orchard
