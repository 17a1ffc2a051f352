#pragma once

namespace orchard {

// The app itself, as the game sees it: it can ask to be closed, as a
// player closing it would. The backend that drives the engine honours the
// request after the frame.
class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& Current();

    static void Quit() { Current().m_quitRequested = true; }
    static bool quitRequested() { return Current().m_quitRequested; }

private:
    bool m_quitRequested = false;
    Application* m_previous;
};

}  // namespace orchard
