#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace orchard {

// The app itself, as the game sees it: it can ask to be closed, as a
// player closing it would, and ask the platform to open an address (a
// store page) outside the game. The backend that drives the engine honours
// both after the frame: a window opens the addresses in the system's
// browser or store app; headless, they are only kept, for tools and tests.
class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& Current();

    static void Quit() { Current().m_quitRequested = true; }
    static bool quitRequested() { return Current().m_quitRequested; }

    static void OpenURL(const std::string& url);
    // Every address asked for, in order.
    const std::vector<std::string>& openedURLs() const { return m_openedURLs; }
    // Hands over the addresses asked for since the previous call.
    std::vector<std::string> takeOpenedURLs();

private:
    bool m_quitRequested = false;
    std::vector<std::string> m_openedURLs;
    std::size_t m_taken = 0;
    Application* m_previous;
};

}  // namespace orchard
