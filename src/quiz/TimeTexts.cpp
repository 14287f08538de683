#include "quiz/TimeTexts.h"

#include <cstdio>
#include <cstdlib>

namespace {
std::string Format(eng::TimeSpan t, const char* separator, bool withMilliseconds) {
    // A negative span (a clock set back) reads as its size rather than as "-1 : -5".
    char text[48];
    const int ms = withMilliseconds ? std::abs(t.Milliseconds()) : 0;
    std::snprintf(text, sizeof text, "%02d%s%02d%s%03d", std::abs(t.Minutes()), separator,
                  std::abs(t.Seconds()), separator, ms);
    return text;
}
}  // namespace

namespace TimeTexts {
std::string PageForm(eng::TimeSpan t) {
    return Format(t, " : ", true);
}
std::string PenaltyForm(eng::TimeSpan t) {
    return Format(t, " : ", false);
}
std::string PopupForm(eng::TimeSpan t) {
    return Format(t, ":", true);
}
}  // namespace TimeTexts
