/*
 * Routes callers to the installed app store, or to a local one that records each request.
 */
#include "platform/services/StorePage.h"

#include "platform/engine/Log.h"

namespace orchard {

namespace {

StorePage* g_installed = nullptr;

LocalStorePage& local() {
    static LocalStorePage store;
    return store;
}

}  // namespace

StorePage& StorePage::Current() {
    return g_installed ? *g_installed : local();
}

void StorePage::Install(StorePage* store) {
    g_installed = store;
}

void LocalStorePage::OpenAppPage(const std::string& packageName) {
    // Repeats are kept: asking twice for one package adds two entries.
    m_opened.push_back(packageName);
    Log::Info("[STORE PAGE] no app store on this device; the page of \"" + packageName +
              "\" would open");
}

}  // namespace orchard
