/*
 * Runs single script lines against the live app and, in a browser build, lets the page's
 * JavaScript call it. A line passes from the page through an exported C function to Run, and its
 * outcome returns as one string.
 */
#include "platform/automation/LiveDriver.h"

#include <exception>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/automation/ScriptDriver.h"
#include "platform/shell/App.h"

namespace eng {

DriverAnswer LiveDriver::Run(const std::string& line) {
    if (!App::Get().Initialized()) return {false, "the app is not running"};
    if (line.size() > ScriptDriver::kMaxScriptLineBytes)
        return {false, "a line of " + std::to_string(line.size()) + " bytes, more than the " +
                           std::to_string(ScriptDriver::kMaxScriptLineBytes) + " a line may hold"};
    const std::vector<std::string> words = SplitScriptLine(line);
    if (words.empty()) return {true, ""};
    // The session is kept, so later lines continue where earlier ones stopped.
    if (!m_session) m_session.emplace(ScriptSession::RunningApp{});
    try {
        if (Failure failure = RunScriptWords(*m_session, words)) return {false, *failure};
    } catch (const std::exception& e) {
        // An exception becomes a failed answer here and does not travel on into JavaScript.
        return {false, words[0] + " failed: " + e.what()};
    }
    return {true, ""};
}

#ifdef __EMSCRIPTEN__
// window.kanaDriver's way in: "1" or "0" (held or not) and the message.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kana_driver_line(const char* line) {
    static LiveDriver driver;
    // Static, so the returned pointer outlives the call; the next line overwrites the text.
    static std::string answer;
    const DriverAnswer result = driver.Run(line ? line : "");
    answer = (result.ok ? "1" : "0") + result.message;
    return answer.c_str();
}

void LiveDriver::OfferToPage() {
    // JavaScript, not C++:
    // clang-format off
    EM_ASM({
        if (!new URLSearchParams(location.search).has('driver')) return;
        window.kanaDriver = function(line) {
            var answer = Module.ccall('kana_driver_line', 'string', ['string'], [String(line)]);
            var result = {};  // (no commas at this level: they would split the macro)
            // The first character is the flag and the rest the message: "0no" gives ok false and
            // "no".
            result.ok = answer.charAt(0) === '1';
            result.message = answer.slice(1);
            return result;
        };
    });
    // clang-format on
}
#else
// Lets callers build unchanged outside the browser.
void LiveDriver::OfferToPage() {}
#endif

}  // namespace eng
