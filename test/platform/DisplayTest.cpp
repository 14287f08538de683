#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "../support/TempFolder.h"
#include "platform/os/Display.h"

namespace eng {
namespace {

// Sets (or, for nullopt, unsets) an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* m_name;
    std::optional<std::string> m_old;
};

struct DataDirCase {
    const char* name;
    std::optional<std::string> xdgDataHome, home;
    std::string expected;  // "" : no folder
};

// The data folder comes from an absolute XDG_DATA_HOME, else an absolute HOME; a base that is
// empty or relative is ignored, and without any the answer is none, never "/kana-app/kana/" or
// a folder below wherever the app was started.
TEST(DisplayTest, TheUserDataFolderIsAlwaysAbsoluteOrNone) {
    test_support::TempFolder xdg("xdg-data");
    const std::string xdgPath = xdg.path().string();
    const DataDirCase cases[] = {
        {"both empty", "", "", ""},
        {"neither set", std::nullopt, std::nullopt, ""},
        {"XDG empty", "", "/home/learner", "/home/learner/.local/share/kana-app/kana/"},
        {"XDG relative", "data", "/home/learner", "/home/learner/.local/share/kana-app/kana/"},
        {"HOME relative", std::nullopt, "learner", ""},
        {"XDG absolute", xdgPath, "", xdgPath + "/kana-app/kana/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv homeEnv("HOME", c.home);
        EXPECT_EQ(Display::UserDataDir("kana-app", "kana"), c.expected);
    }
}

}  // namespace
}  // namespace eng
