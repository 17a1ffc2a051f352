#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orchard {

// The named sorting layers, back to front. Renderers sort by layer, then by
// their sortingOrder, then by creation.
class SortingLayers {
public:
    // The game's layers, back to front: the one list every renderer takes
    // its layer from.
    static constexpr const char* Background = "Background";
    static constexpr const char* Default = "Default";
    static constexpr const char* Board = "Board";
    static constexpr const char* Items = "Items";
    static constexpr const char* TransparentFX = "TransparentFX";
    static constexpr const char* Effect = "Effect";
    static constexpr const char* Foreground = "Foreground";
    static constexpr const char* UI = "UI";

    // Replaces the order (by default the layers above, in that order).
    static void SetOrder(std::vector<std::string> names);
    static const std::vector<std::string>& Order();
    // The position of `name`; an unknown name sorts as "Default" (the first
    // time each one is seen, a warning is logged).
    static int IndexOf(std::string_view name);
};

}  // namespace orchard
