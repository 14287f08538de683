/*
 * Works out the app's language and opens web links. SystemLanguage takes the first source that
 * answers: the override, SDL's preferred locale, the environment, then English. What SDL or the
 * environment gives is reduced by NormalizeLanguageTag, while the override is returned as it was
 * set.
 */
#include "platform/os/Device.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/engine/Log.h"

namespace eng {

std::string NormalizeLanguageTag(const std::string& locale) {
    std::string s = locale;
    std::replace(s.begin(), s.end(), '_', '-');
    auto dot = s.find_first_of(".@");
    if (dot != std::string::npos) s = s.substr(0, dot);
    std::string lower;
    for (char c : s) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string lang = lower.substr(0, lower.find('-'));
    if (lang == "zh") {
        // A script anywhere in the tag counts, but a region must be the whole rest:
        // "zh_Hant_HK.UTF-8" is "zh-hant-hk" by now and gives "zh-Hant", as does "zh-tw".
        if (lower.find("hant") != std::string::npos || lower == "zh-tw" || lower == "zh-hk" ||
            lower == "zh-mo")
            return "zh-Hant";
        if (lower.find("hans") != std::string::npos || lower == "zh-cn" || lower == "zh-sg")
            return "zh-Hans";
        return "zh";
    }
    if (lang.empty() || lang == "c" || lang == "posix") return "en";
    return lang;
}

std::string Device::SystemLanguage() {
    if (!s_language.empty()) return s_language;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string tag;
        if (locales[0].language) {
            tag = locales[0].language;
            if (locales[0].country) tag += std::string("-") + locales[0].country;
        }
        SDL_free(locales);
        if (!tag.empty()) return NormalizeLanguageTag(tag);
    }
    // The first variable that is set and not empty decides, even when it holds "C", which gives
    // "en".
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return NormalizeLanguageTag(v);
    return "en";
}

void Device::SetSystemLanguage(const std::string& tag) {
    s_language = tag;
}

bool Device::OpenUrl(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::Warn("refused to open a link that is not http(s): " + url);
        return false;
    }
    s_lastUrl = url;
    if (s_headless) return true;
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace eng
