#pragma once

#include <string>

namespace orchard {

// `orchard replay FILE [--warp | --dt SECONDS]`: plays a scripted level
// headless through the real game code and prints one JSON line per settle.
// The player's files go to `saveDir` (empty: kept in memory).
int RunReplay(const std::string& file, bool warp, double dt, const std::string& saveDir = {});

}  // namespace orchard
