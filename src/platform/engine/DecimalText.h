#pragma once
// std::from_chars for floating point (general format), also where the standard library has
// only its integer forms (libc++ before 20: the browser build's).
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace eng {

// The same through strtod: what RealFromChars is where from_chars has no floating point; built
// everywhere so that the two can be compared. strtod reads more than from_chars (leading space,
// a '+', hexadecimal); those are cut off here so that the same texts are taken and the same stop
// is reported.
template <class Real>
std::from_chars_result RealFromCharsByStrtod(const char* first, const char* last, Real& out) {
    if (first == last || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r'))
        return {first, std::errc::invalid_argument};
    std::string text(first, last);
    const std::size_t sign = text[0] == '-' ? 1 : 0;
    if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] | 0x20) == 'x')
        text.resize(sign + 1);  // "0x..." is the number 0 and a stop at the 'x'
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    const double largest = static_cast<double>(std::numeric_limits<Real>::max());
    const bool finite = value - value == 0;
    if (errno == ERANGE || (finite && (value > largest || value < -largest)))
        return {stop, std::errc::result_out_of_range};
    out = static_cast<Real>(value);
    return {stop, std::errc()};
}

template <class Real>
std::from_chars_result RealFromChars(const char* first, const char* last, Real& out) {
#if defined(_LIBCPP_VERSION)
    return RealFromCharsByStrtod(first, last, out);
#else
    return std::from_chars(first, last, out, std::chars_format::general);
#endif
}

// VALUE with DIGITS digits after the point ("12.5"), whatever the C locale says.
inline std::string FixedText(double value, int digits) {
    char buffer[64];
#if defined(_LIBCPP_VERSION)
    // The app never sets a C locale, so printf writes the point as "."; past the buffer it
    // writes nothing, as to_chars would fail.
    const int length = std::snprintf(buffer, sizeof buffer, "%.*f", digits, value);
    if (length < 0 || length >= static_cast<int>(sizeof buffer)) return {};
    return std::string(buffer, static_cast<std::size_t>(length));
#else
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
    if (result.ec != std::errc()) return {};
    return std::string(buffer, result.ptr);
#endif
}

}  // namespace eng
