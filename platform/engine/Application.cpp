/*
 * Links the live applications into a stack through m_previous, so they must be destroyed in
 * reverse order of creation.
 */
#include "platform/engine/Application.h"

#include <cassert>

namespace orchard {

namespace {
Application* s_current = nullptr;
}

Application::Application() : m_previous(s_current) {
    s_current = this;
}

Application::~Application() {
    s_current = m_previous;
}

Application& Application::Current() {
    assert(s_current && "no engine is running");
    return *s_current;
}

}  // namespace orchard
