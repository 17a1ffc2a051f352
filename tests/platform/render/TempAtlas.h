/*
 * Writes an atlas.json into a temporary folder and points the static SpriteAtlas folder there,
 * going back to "assets" on destruction.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/render/SpriteAtlas.h"

namespace orchard::test {

// An atlas.json in a folder of its own, made the game's atlas while alive.
class TempAtlas {
public:
    explicit TempAtlas(const std::string& name)
        : m_folder(std::filesystem::temp_directory_path() / ("orchard-atlas-" + name)) {
        std::filesystem::create_directories(m_folder);
    }
    ~TempAtlas() {
        SpriteAtlas::SetFolder("assets");
        // With an error_code given, a failed removal is dropped instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    TempAtlas(const TempAtlas&) = delete;
    TempAtlas& operator=(const TempAtlas&) = delete;

    void write(const std::string& json) const {
        // The unnamed stream closes when the statement ends, so the file is complete before the
        // folder is switched.
        std::ofstream(m_folder / "atlas.json") << json;
        SpriteAtlas::SetFolder(m_folder.string());
    }
    const std::filesystem::path& folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
};

}  // namespace orchard::test
