#pragma once
#include <optional>
#include <string>

#include "platform/automation/ScriptSession.h"

namespace eng {

// What one line of the script commands did: whether it held, and what went wrong when not.
struct DriverAnswer {
    bool ok = false;
    std::string message;
};

// Runs script lines one at a time against the app its user is running, as a script would run
// them headless (the README's table), so that a browser test can read and steer the live app
// by name. What only a headless script has (the SDK fakes, a restart) fails with a message.
class LiveDriver {
  public:
    DriverAnswer Run(const std::string& line);
    // In a page opened with "driver" among its query parameters, puts window.kanaDriver(line)
    // on the page, answering {ok, message}; elsewhere it does nothing.
    static void OfferToPage();

  private:
    std::optional<ScriptSession> m_session;  // made at the first line, once the app runs
};

}  // namespace eng
