#pragma once

#include <string>

namespace orchard {

// Every change of scene passes the loading scene: the target is left with
// the game manager and the loading scene fetches it.
class Transition {
public:
    static void LoadScene(const std::string& level);
};

}  // namespace orchard
