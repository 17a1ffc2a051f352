/*
 * Keeps live instances as a chain headed by s_current, so they must be destroyed in reverse order
 * of creation.
 */
#include "platform/engine/Presentation.h"

namespace orchard {

namespace {
Presentation* s_current = nullptr;
}  // namespace

Presentation::Presentation() : m_previous(s_current) {
    s_current = this;
}

Presentation::~Presentation() {
    s_current = m_previous;
}

bool Presentation::Shown() {
    return !s_current || s_current->m_shown;
}

}  // namespace orchard
