#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace orchard {

// The network's device login, over the game: the short code and the page to
// enter it on (in any browser), and Cancel. The game polls for the login
// meanwhile and closes the sheet when it ends.
class LoginCodeSheet : public Component {
public:
    static constexpr int kSortingOrder = 90;

    static void Open(const std::string& userCode, const std::string& verificationUri,
                     std::function<void()> cancel);
    static void Close();

    void CancelButtonOnClick();

private:
    std::function<void()> m_cancel;
};

}  // namespace orchard
