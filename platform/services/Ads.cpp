/*
 * Holds one process-wide ads pointer; the fallback LocalAds is built only when Current first finds
 * none installed.
 */
#include "platform/services/Ads.h"

#include "platform/services/LocalAds.h"

namespace orchard {

namespace {

Ads* g_installed = nullptr;

LocalAds& local() {
    static LocalAds ads;
    return ads;
}

}  // namespace

Ads& Ads::Current() {
    return g_installed ? *g_installed : local();
}

void Ads::Install(Ads* ads) {
    g_installed = ads;
}

}  // namespace orchard
