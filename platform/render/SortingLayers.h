#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orchard {

// The named sorting layers, back to front. Renderers sort by layer, then by
// their sortingOrder, then by creation.
class SortingLayers {
public:
    // Replaces the order (the defaults are "Default", "Background", "Board",
    // "Items", "Effect", "Foreground", "UI").
    static void SetOrder(std::vector<std::string> names);
    static const std::vector<std::string>& Order();
    // The position of `name`; an unknown name sorts as "Default" (the first
    // time each one is seen, a warning is logged).
    static int IndexOf(std::string_view name);
};

}  // namespace orchard
