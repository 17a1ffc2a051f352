/*
 * Reads the sound index into a map of clips by name and a map of arrays that point into it, then
 * hands each clip to the audio device. Clips are read before arrays, because an array's names are
 * resolved against the clips already stored, and loading comes last. The static lookups go through
 * the catalogue in s_current. A failed lookup gives null or an empty list, so callers must accept
 * both.
 */
#include "platform/audio/AudioClips.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioDevice.h"
#include "platform/engine/Log.h"

namespace orchard {

namespace {

AudioClips* s_current = nullptr;

}  // namespace

// m_previous takes the old s_current before the body replaces it, so catalogues nest like a stack:
// destroy them in reverse order of creation, or s_current goes back to one that no longer exists.
AudioClips::AudioClips(const std::filesystem::path& folder)
    : m_index(folder / "clips.json"), m_previous(s_current) {
    s_current = this;
    read(folder);
    loadIntoDevice();
}

AudioClips::~AudioClips() {
    s_current = m_previous;
}

AudioClips* AudioClips::Current() {
    return s_current;
}

const AudioClip* AudioClips::Get(std::string_view name) {
    if (!s_current) {
        Log::Warning("[AUDIO] no clip catalogue loaded; clip " + Quoted(name) + " is silent");
        return nullptr;
    }
    return s_current->find(name);
}

std::vector<const AudioClip*> AudioClips::GetArray(std::string_view name) {
    if (!s_current) {
        Log::Warning("[AUDIO] no clip catalogue loaded; clip array " + Quoted(name) + " is empty");
        return {};
    }
    return s_current->array(name);
}

const AudioClip* AudioClips::find(std::string_view name) const {
    if (auto it = m_clips.find(name); it != m_clips.end()) {
        return &it->second;
    }
    warnOnce(name, "[AUDIO] unknown clip " + Quoted(name) + " (not in " + m_index.string() + ")");
    return nullptr;
}

std::vector<const AudioClip*> AudioClips::array(std::string_view name) const {
    if (auto it = m_arrays.find(name); it != m_arrays.end()) {
        return it->second;
    }
    // Arrays and clips share the once-only set; a prefix keeps their names apart.
    warnOnce("[]" + std::string(name),
             "[AUDIO] unknown clip array " + Quoted(name) + " (not in " + m_index.string() + ")");
    return {};
}

void AudioClips::read(const std::filesystem::path& folder) {
    std::ifstream file(m_index);
    if (!file) {
        Log::Warning("[AUDIO] no clip catalogue at " + m_index.string() + "; the game is silent");
        return;
    }
    // The last argument turns parse exceptions off: a syntax error gives a discarded value
    // instead, which the next check catches together with a top level that is not an object.
    const nlohmann::json index = nlohmann::json::parse(file, nullptr, false);
    if (index.is_discarded() || !index.is_object()) {
        Log::Warning("[AUDIO] clip catalogue " + m_index.string() + " is not a JSON object");
        return;
    }
    if (auto clips = index.find("clips"); clips != index.end() && clips->is_object()) {
        readClips(folder, *clips);
    } else {
        Log::Warning("[AUDIO] clip catalogue " + m_index.string() + " has no \"clips\" object");
    }
    if (auto arrays = index.find("arrays"); arrays != index.end() && arrays->is_object()) {
        readArrays(*arrays);
    }
}

void AudioClips::readClips(const std::filesystem::path& folder, const nlohmann::json& clips) {
    for (const auto& [name, entry] : clips.items()) {
        // The order of the tests matters: operator[] on a const JSON object requires the key to
        // exist, so contains has to pass first.
        const bool valid = entry.is_object() && entry.contains("file") &&
                           entry["file"].is_string() && entry.contains("seconds") &&
                           entry["seconds"].is_number() && entry["seconds"].get<double>() >= 0;
        if (!valid) {
            Log::Warning("[AUDIO] clip " + Quoted(name) + " in " + m_index.string() +
                         " needs a \"file\" and a non-negative \"seconds\"; skipped");
            continue;
        }
        AudioClip clip;
        clip.name = name;
        clip.file = folder / entry["file"].get<std::string>();
        clip.length = entry["seconds"].get<float>();
        m_clips.emplace(name, std::move(clip));
    }
}

void AudioClips::readArrays(const nlohmann::json& arrays) {
    for (const auto& [name, entry] : arrays.items()) {
        if (!entry.is_array()) {
            Log::Warning("[AUDIO] clip array " + Quoted(name) + " in " + m_index.string() +
                         " is not a list; skipped");
            continue;
        }
        // This creates the entry before its members are checked, so an array whose members are all
        // left out still counts as known and comes back empty without the unknown-array warning.
        std::vector<const AudioClip*>& members = m_arrays[name];
        for (const auto& member : entry) {
            const auto clip =
                member.is_string() ? m_clips.find(member.get<std::string>()) : m_clips.end();
            if (clip == m_clips.end()) {
                Log::Warning("[AUDIO] clip array " + Quoted(name) + " names a clip " +
                             member.dump() + " that is not in the catalogue; left out");
                continue;
            }
            // The pointer stays valid because std::map never moves its elements and m_clips gains
            // none after readClips.
            members.push_back(&clip->second);
        }
    }
}

void AudioClips::loadIntoDevice() {
    AudioDevice* device = AudioDevice::Current();
    if (!device) {
        return;
    }
    for (auto& [name, clip] : m_clips) {
        // The handle is written into the map's own clip, so the pointers the arrays already hold
        // see it too.
        clip.handle = device->load(clip);
    }
}

void AudioClips::warnOnce(std::string_view key, const std::string& message) const {
    // emplace reports true only for a key not yet in the set; m_warned is mutable so that const
    // lookups can record it.
    if (m_warned.emplace(key).second) {
        Log::Warning(message);
    }
}

}  // namespace orchard
