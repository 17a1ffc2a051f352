/*
 * Each screen built becomes the current one and restores its predecessor when destroyed, so their
 * lifetimes must nest.
 */
#include "platform/engine/Screen.h"

#include <cassert>

namespace orchard {

namespace {
Screen* s_current = nullptr;
}

Screen::Screen() : m_previous(s_current) {
    s_current = this;
}

Screen::~Screen() {
    s_current = m_previous;
}

Screen& Screen::Current() {
    assert(s_current && "no engine is running");
    return *s_current;
}

}  // namespace orchard
