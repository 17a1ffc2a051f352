// sfxgen: synthesises every sound clip of the game into a folder, with a
// clips.json index of file names and lengths for the sound manager.
//
//   sfxgen [--stats] OUTPUT_DIR

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/sfxgen/Clips.h"
#include "tools/sfxgen/WavWriter.h"

namespace {

using orchard::Clips;
using orchard::Signal;

// Refers to the catalogue entry without copying it, so the entry must outlive the call to
// indexJson().
struct Written {
    const Clips::Entry* entry;
    double seconds;
};

// Full scale is 0 dB and 0.5 about -6; silence has no logarithm and is reported as minus infinity.
double toDb(double level) {
    return level > 0.0 ? 20.0 * std::log10(level) : -INFINITY;
}

void printStats(const Clips::Entry& entry, const Signal& clip) {
    std::printf("%-20s %7.3f s  peak %6.1f dBFS  rms %6.1f dBFS\n", entry.name.c_str(),
                clip.seconds(), toDb(clip.peak()), toDb(clip.rms()));
}

// Builds the index in one pass over the clips, collecting groups along the way, then writes each
// group as an array of clip names. Clips keep the order in which they were written.
std::string indexJson(const std::vector<Written>& written) {
    std::string json =
        "{\n  \"sampleRate\": " + std::to_string(Clips::kSampleRate) + ",\n  \"clips\": {\n";
    // The map sorts its keys, so groupOrder separately remembers the order in which groups first
    // appear.
    std::map<std::string, std::vector<std::string>> groups;
    std::vector<std::string> groupOrder;
    for (std::size_t i = 0; i < written.size(); ++i) {
        const Clips::Entry& entry = *written[i].entry;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.6f", written[i].seconds);
        // Only music is marked as looping. The comma is left off the last entry because JSON
        // allows no trailing one.
        json += "    \"" + entry.name + "\": {\"file\": \"" + entry.name +
                ".wav\", \"seconds\": " + seconds +
                ", \"loop\": " + (entry.kind == Clips::Kind::Music ? "true" : "false") + "}" +
                (i + 1 < written.size() ? ",\n" : "\n");
        if (!entry.group.empty()) {
            // This test has to come before the lookup below, since operator[] creates a missing
            // group.
            if (!groups.contains(entry.group)) {
                groupOrder.push_back(entry.group);
            }
            groups[entry.group].push_back(entry.name);
        }
    }
    json += "  },\n  \"arrays\": {\n";
    for (std::size_t g = 0; g < groupOrder.size(); ++g) {
        json += "    \"" + groupOrder[g] + "\": [";
        const std::vector<std::string>& names = groups[groupOrder[g]];
        for (std::size_t i = 0; i < names.size(); ++i) {
            json += (i == 0 ? "\"" : ", \"") + names[i] + "\"";
        }
        json += std::string("]") + (g + 1 < groupOrder.size() ? ",\n" : "\n");
    }
    json += "  }\n}\n";
    return json;
}

// Written under a temporary name and renamed, so the index (the build's
// stamp) only appears once every clip is on disk.
void writeIndex(const std::filesystem::path& dir, const std::string& json) {
    const std::filesystem::path target = dir / "clips.json";
    const std::filesystem::path temporary = dir / "clips.json.tmp";
    std::ofstream file(temporary, std::ios::trunc);
    file << json;
    // Closed before the check so that buffered data has reached the file; a failure throws and
    // skips the rename.
    file.close();
    if (!file) {
        throw std::runtime_error("cannot write " + temporary.string());
    }
    // Both names are in the same folder, so this is a plain rename that replaces an earlier index,
    // not a copy.
    std::filesystem::rename(temporary, target);
}

// Exit code 2 marks a bad command line, as opposed to 1 for a failure while rendering or writing.
int usage() {
    std::fprintf(stderr, "usage: sfxgen [--stats] OUTPUT_DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool stats = false;
    std::filesystem::path dir;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // The option may stand before or after the folder. Other arguments starting with a dash,
        // or a second folder, end in the usage text, so a folder called -x has to be given as
        // ./-x.
        if (arg == "--stats") {
            stats = true;
        } else if (arg.starts_with("-") || !dir.empty()) {
            return usage();
        } else {
            dir = arg;
        }
    }
    if (dir.empty()) {
        return usage();
    }
    // Errors from creating the folder, encoding or writing all derive from std::exception and end
    // here. Clips already saved stay on disk, but the index is not updated.
    try {
        std::filesystem::create_directories(dir);
        std::vector<Written> written;
        for (const Clips::Entry& entry : Clips::catalogue()) {
            const Signal clip = Clips::render(entry);
            orchard::WavWriter::write(dir / (entry.name + ".wav"), clip);
            // Only the length is kept for the index, so each clip's samples are freed before the
            // next is rendered.
            written.push_back({&entry, clip.seconds()});
            if (stats) {
                printStats(entry, clip);
            }
        }
        writeIndex(dir, indexJson(written));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sfxgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
