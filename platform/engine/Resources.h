#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ResourceRequest.h"

namespace orchard {

class GameObject;
class Transform;

// The game's data by path: text resources read from the resources folder
// beside the executable ("Levels/12" finds Levels/12, Levels/12.json or
// Levels/12.txt), and templates ("prefabs"): builder functions registered
// under the paths the game uses ("Popup/Win Popup"), usually from a static
// TemplateRegistration next to the component they build.
class Resources {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;

    Resources();
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    static Resources& Current();

    // Folders; an empty path restores the default beside the executable
    // ("resources", "assets").
    static void SetRoot(std::filesystem::path directory);
    static std::filesystem::path Root();
    static void SetAssetRoot(std::filesystem::path directory);
    // Where a file shipped with the game lies (atlas, sounds, fonts); empty
    // when `relative` would leave the assets folder.
    static std::string AssetPath(std::string_view relative);

    // Empty when no such resource exists. Paths that would leave the
    // resources folder are refused with an error.
    static std::optional<std::string> LoadText(std::string_view path);
    // Completes on the next frame (see completePending).
    static ResourceRequest LoadTextAsync(std::string path);

    // Safe to call from static initialisers. A second registration of the
    // same path replaces the first.
    static void RegisterTemplate(std::string path, Builder builder);
    static bool HasTemplate(std::string_view path);
    // The builder registered under `path`; empty when there is none.
    static Builder FindTemplate(std::string_view path);
    // A new copy of the template under `parent`; nullptr (and an error in
    // the log) when there is no such template.
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);

    // Once a frame: finishes every asynchronous load asked for before it.
    void completePending();

private:
    std::vector<ResourceRequest> m_pending;
    Resources* m_previous;
};

}  // namespace orchard
