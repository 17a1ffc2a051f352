/*
 * Tracks the current application and the addresses it was asked to open. The newest instance is
 * current, and the static calls act on it. OpenURL only records an address; takeOpenedURLs passes
 * each one on once.
 */
#include "platform/engine/Application.h"

#include <cassert>
#include <iterator>

#include "platform/engine/Log.h"

namespace orchard {

namespace {
Application* s_current = nullptr;
}

Application::Application() : m_previous(s_current) {
    s_current = this;
}

Application::~Application() {
    // Correct only when instances are destroyed in reverse order of creation.
    s_current = m_previous;
}

Application& Application::Current() {
    assert(s_current && "no engine is running");
    return *s_current;
}

void Application::OpenURL(const std::string& url) {
    if (url.empty()) {
        Log::Warning("[APPLICATION] asked to open an empty address; nothing opens");
        return;
    }
    // A query may carry ids and messages: the log keeps the page only.
    const auto query = url.find('?');
    Log::Info("[APPLICATION] open " + url.substr(0, query) +
              (query == std::string::npos ? "" : "?..."));
    Current().m_openedURLs.push_back(url);
}

std::vector<std::string> Application::takeOpenedURLs() {
    // With three addresses stored and m_taken at 2, only the third is copied; the full list stays.
    std::vector<std::string> fresh(std::next(m_openedURLs.begin(), static_cast<long>(m_taken)),
                                   m_openedURLs.end());
    m_taken = m_openedURLs.size();
    return fresh;
}

}  // namespace orchard
