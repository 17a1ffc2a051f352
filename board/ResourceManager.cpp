/*
 * Walks the replacement list in one background routine, where a missing image, an empty texture
 * pointer or a failed decode skips just that entry.
 */
#include "board/ResourceManager.h"

#include <optional>
#include <string>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace orchard {

void ResourceManager::Start() {
    if (replaced) {
        return;
    }
    // Set before the routine starts, so another Start() cannot run a second pass.
    replaced = true;
    StartRoutine(replaceTextures());
}

Routine ResourceManager::replaceTextures() {
    // The loop holds a reference across its waits, so the list must not change while it runs.
    for (const MyTexture& entry : ReplacementTextures) {
        const std::string path = "720p/" + entry.TextAssetPath;
        std::optional<std::string> bytes = co_await Resources::LoadTextAsync(path);
        if (!bytes) {
            continue;
        }
        if (!entry.TextureRef) {
            Log::Warning("[RESOURCE MANAGER] " + Quoted(path) + " has no texture to replace");
            continue;
        }
        if (!entry.TextureRef->LoadImage(std::move(*bytes), path)) {
            Log::Error("[RESOURCE MANAGER] " + Quoted(path) +
                       " is not a PNG image; the picture keeps its texture");
            continue;
        }
        co_await wait::frame();
    }
}

}  // namespace orchard
