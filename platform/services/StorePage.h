#pragma once

#include <string>
#include <vector>

namespace orchard {

// The platform's app store, as the game opens it: the details page of an
// app by its package name. By default the game calls a LocalStorePage,
// which has no store to open and writes the page it was asked for to the
// log.
class StorePage {
public:
    virtual ~StorePage() = default;

    // The installed store, or the process's LocalStorePage when none is.
    static StorePage& Current();
    // nullptr goes back to the LocalStorePage. The caller keeps `store`
    // alive while it is installed.
    static void Install(StorePage* store);

    virtual void OpenAppPage(const std::string& packageName) = 0;
};

// No store on this device: the pages asked for are logged and kept in order.
class LocalStorePage : public StorePage {
public:
    void OpenAppPage(const std::string& packageName) override;

    const std::vector<std::string>& opened() const { return m_opened; }

private:
    std::vector<std::string> m_opened;
};

}  // namespace orchard
