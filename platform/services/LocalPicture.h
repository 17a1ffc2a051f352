#pragma once

#include <string>

namespace orchard {

// A local profile's picture: a square in a colour picked from the name with
// the name's initial drawn large in white, as PNG bytes. The same name always
// gives the same picture, whatever its case.
class LocalPicture {
public:
    static constexpr int kSize = 100;

    static std::string Png(const std::string& name);
};

}  // namespace orchard
