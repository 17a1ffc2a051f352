#pragma once

#include <string>
#include <string_view>

namespace orchard {

// Where text finds its fonts. The default face is Comfortaa Bold, falling
// back to DejaVu Sans; both are looked for in the fonts folder first, then
// in the system's font folders.
class Fonts {
public:
    // Default "assets/fonts".
    static void SetFolder(std::string folder);
    static const std::string& Folder();
    // The file to open for `font`: the default face when empty, the path
    // itself when it names a file, else a file of that name in the fonts
    // folder (".ttf" added when missing).
    static std::string Resolve(std::string_view font);
    static std::string DefaultPath();
};

}  // namespace orchard
