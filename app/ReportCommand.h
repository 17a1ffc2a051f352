#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace orchard {

// `orchard report FILE_OR_DIR... [--out DIR]`: the funnel per level of the
// local analytics of one or more players (each path a player's save folder,
// its analytics folder or one analytics file) as a table on `out`, and with
// `outDir` as funnel.csv and PNG charts there. Lines that cannot be read are
// named on `err`, one each, and the rest is reported. The exit code is 2
// when a path does not exist or the folder cannot be written, 1 when no
// event counts for the funnel, else 0.
int RunReport(const std::vector<std::string>& paths, const std::string& outDir, std::ostream& out,
              std::ostream& err);

}  // namespace orchard
