/*
 * Cuts the text at white space and turns each token into a point; the first fault found is worded
 * on the way back up and discards the points already read.
 */
#include "platform/engine/PointList.h"

#include <cmath>

#include "platform/engine/DecimalText.h"

namespace eng {

namespace {

// A fixed set, so the splitting does not depend on the C locale as std::isspace would.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// One coordinate: the whole text a decimal number (no sign '+', no hex, no inf or nan).
const char* CoordinateFault(std::string_view text, float& out) {
    if (text.empty()) return "is missing";
    const char* end = text.data() + text.size();
    auto [stop, ec] = RealFromChars(text.data(), end, out);
    // Tested before the stop position, so "1e99x" is reported as out of range.
    if (ec == std::errc::result_out_of_range) return "is out of range";
    if (ec != std::errc() || stop != end) return "is not a number";
    // The general format also reads "inf" and "nan", which get this far without an error.
    if (!std::isfinite(out)) return "is not a finite number";
    return nullptr;
}

bool Refuse(std::string* why, std::string_view token, const std::string& reason) {
    if (why) *why = "bad point " + std::string(token) + " (" + reason + ")";
    return false;
}

bool ParsePoint(std::string_view token, Vec2& point, std::string* why) {
    std::size_t comma = token.find(',');
    if (comma == std::string_view::npos) return Refuse(why, token, "not x,y");
    // Without this, "1,2,3" would be blamed on y, whose text would be "2,3".
    if (token.find(',', comma + 1) != std::string_view::npos)
        return Refuse(why, token, "more than one comma");
    if (const char* fault = CoordinateFault(token.substr(0, comma), point.x))
        return Refuse(why, token, std::string("x ") + fault);
    // For "3," the substring starts at the token's end, which substr allows, and y "is missing".
    if (const char* fault = CoordinateFault(token.substr(comma + 1), point.y))
        return Refuse(why, token, std::string("y ") + fault);
    return true;
}

}  // namespace

std::optional<std::vector<Vec2>> ParsePointList(std::string_view text, std::string* why) {
    std::vector<Vec2> points;
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && IsSpace(text[i])) ++i;
        // Checked after skipping blanks, so trailing white space never starts an empty token.
        if (i == text.size()) return points;
        std::size_t start = i;
        while (i < text.size() && !IsSpace(text[i])) ++i;
        Vec2 point;
        if (!ParsePoint(text.substr(start, i - start), point, why)) return std::nullopt;
        points.push_back(point);
    }
}

}  // namespace eng
