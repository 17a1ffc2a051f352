/*
 * Checks that accepted addresses are kept in order in a lasting record and also handed over once
 * through a take. An empty address reaches neither and leaves a warning.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace orchard {
namespace {

TEST(ApplicationTest, AddressesAreKeptInOrderHandedOverOnceAndAnEmptyOneIsRefused) {
    Engine engine;
    LogCapture log;
    Application::OpenURL("https://example.org/a");
    Application::OpenURL("");
    Application::OpenURL("https://example.org/b");
    Application& app = engine.application();
    EXPECT_EQ(app.openedURLs(),
              (std::vector<std::string>{"https://example.org/a", "https://example.org/b"}));
    EXPECT_TRUE(log.contains(Log::Level::Warning, "empty address"));
    EXPECT_EQ(app.takeOpenedURLs().size(), 2u);
    EXPECT_TRUE(app.takeOpenedURLs().empty());
    Application::OpenURL("https://example.org/c");
    EXPECT_EQ(app.takeOpenedURLs(), std::vector<std::string>{"https://example.org/c"});
    // Taking does not shorten the record: a, b and c are all still in it after three takes.
    EXPECT_EQ(app.openedURLs().size(), 3u);
}

}  // namespace
}  // namespace orchard
