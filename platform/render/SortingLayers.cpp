/*
 * Turns sorting layer names into positions in one shared, replaceable list, which renderers are
 * then sorted by. Lookups are linear searches, and names that are not found are remembered so that
 * the log is not flooded every frame.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace orchard {

namespace {

std::vector<std::string>& order() {
    // Being local to the function, the list is built on first use and is ready even for code that
    // runs during static initialisation.
    static std::vector<std::string> names = {SortingLayers::Background,    SortingLayers::Default,
                                             SortingLayers::Board,         SortingLayers::Items,
                                             SortingLayers::TransparentFX, SortingLayers::Effect,
                                             SortingLayers::Foreground,    SortingLayers::UI};
    return names;
}

std::vector<std::string>& warned() {
    static std::vector<std::string> names;
    return names;
}

}  // namespace

void SortingLayers::SetOrder(std::vector<std::string> names) {
    order() = std::move(names);
    // Forgetting the reported names lets a name that the new order lacks be warned about again.
    warned().clear();
}

const std::vector<std::string>& SortingLayers::Order() {
    return order();
}

int SortingLayers::IndexOf(std::string_view name) {
    const auto& names = order();
    if (auto it = std::find(names.begin(), names.end(), name); it != names.end()) {
        return static_cast<int>(it - names.begin());
    }
    auto& seen = warned();
    if (std::find(seen.begin(), seen.end(), name) == seen.end()) {
        seen.emplace_back(name);
        Log::Warning("[SORTING LAYER] unknown layer \"" + std::string(name) +
                     "\", drawn as \"Default\"");
    }
    auto fallback = std::find(names.begin(), names.end(), SortingLayers::Default);
    // With the built-in order an unknown name gets 1, the place of "Default". If a replaced order
    // has no "Default" either, it gets 0, the backmost layer.
    return fallback != names.end() ? static_cast<int>(fallback - names.begin()) : 0;
}

}  // namespace orchard
