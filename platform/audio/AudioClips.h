#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/audio/AudioClip.h"

namespace orchard {

// The catalogue of every sound clip, read from the clips.json index that the
// sound build writes beside the clips:
//
//     {"clips": {"striped": {"file": "striped.wav", "seconds": 0.42}, ...},
//      "arrays": {"comboSound": ["combo1", "combo2", ...], ...}}
//
// Lengths come from the index, so the catalogue works with no audio device.
// Creating a catalogue makes it the current one (the static Get reads it);
// destroying it restores the previous one. Start-up order: install the audio
// device, then create the catalogue (it loads every clip into the device
// current at its creation), then the engine, so that the catalogue outlives
// every audio source.
class AudioClips {
public:
    // Reads `folder`/clips.json. A missing or broken index leaves the
    // catalogue empty with a warning: the game carries on without sound.
    explicit AudioClips(const std::filesystem::path& folder);
    ~AudioClips();
    AudioClips(const AudioClips&) = delete;
    AudioClips& operator=(const AudioClips&) = delete;

    static AudioClips* Current();
    // The clip named `name` in the current catalogue, or null; an unknown
    // name is logged once.
    static const AudioClip* Get(std::string_view name);
    // The named clip array ("comboSound"), in order; empty when unknown.
    static std::vector<const AudioClip*> GetArray(std::string_view name);

    const AudioClip* find(std::string_view name) const;
    std::vector<const AudioClip*> array(std::string_view name) const;
    std::size_t size() const { return m_clips.size(); }

private:
    void read(const std::filesystem::path& folder);
    void readClips(const std::filesystem::path& folder, const nlohmann::json& clips);
    void readArrays(const nlohmann::json& arrays);
    void loadIntoDevice();
    void warnOnce(std::string_view key, const std::string& message) const;

    std::filesystem::path m_index;
    std::map<std::string, AudioClip, std::less<>> m_clips;
    std::map<std::string, std::vector<const AudioClip*>, std::less<>> m_arrays;
    mutable std::set<std::string, std::less<>> m_warned;
    AudioClips* m_previous;
};

}  // namespace orchard
