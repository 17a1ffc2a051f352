#pragma once

#include <string>

namespace orchard {

// `orchard replay FILE [--warp | --dt SECONDS] [--sim]`: plays a scripted
// level headless through the real game code and prints one JSON line per
// settle. `sim` plays it with nothing that only shows: the same lines. The
// player's files go to `saveDir` (empty: kept for the run alone, in a
// folder of its own when the script restarts the app); the local social
// network and cloud to `servicesDir`, else to the script's "services" (none:
// kept for the run alone).
int RunReplay(const std::string& file, bool warp, double dt, bool sim = false,
              const std::string& saveDir = {}, const std::string& servicesDir = {});

}  // namespace orchard
