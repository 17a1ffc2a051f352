#pragma once

#include <string>

namespace orchard {

// `orchard check-levels [DIR]`: every fault as "FILE: key: problem"; the
// exit code is 1 when there is any.
int RunCheckLevels(const std::string& directory);

}  // namespace orchard
