#pragma once

#include "platform/engine/Component.h"

namespace orchard {

class Animator;

// The gardener who pops up above the board when a level is won. Pooled
// template "Main Character".
class MainCharacter : public Component {
public:
    Animator* animator = nullptr;

    void appear();
};

}  // namespace orchard
