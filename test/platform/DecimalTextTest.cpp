// Reading a decimal number through strtod, as the browser build does where the standard library
// lacks floating-point from_chars: for every kind of text it must take the same texts, stop at
// the same place and give the same value as from_chars itself, here where both exist.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "platform/engine/DecimalText.h"

namespace eng {
namespace {

template <class Real>
void ExpectSameAsFromChars(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    Real expected = -7, got = -7;
    const auto want = std::from_chars(first, last, expected, std::chars_format::general);
    const auto have = RealFromCharsByStrtod(first, last, got);
    EXPECT_EQ(static_cast<int>(have.ec), static_cast<int>(want.ec)) << '"' << text << '"';
    EXPECT_EQ(have.ptr - first, want.ptr - first) << '"' << text << '"';
    if (want.ec != std::errc()) {
        EXPECT_EQ(got, Real(-7)) << '"' << text << '"';
    } else if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(got)) << '"' << text << '"';
    } else {
        EXPECT_EQ(got, expected) << '"' << text << '"';
    }
}

class RealFromCharsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RealFromCharsTest, TakesAndStopsLikeFromChars) {
    ExpectSameAsFromChars<double>(GetParam());
    ExpectSameAsFromChars<float>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Texts, RealFromCharsTest,
                         ::testing::Values("1.5", "-0.25", "42", "1e3", "2.5E-2", ".5", "5.", "-",
                                           "", "e5", "+1", " 1", "\t1", "1 ", "1.5abc", "1,5",
                                           "0x10", "-0x1p3", "0X", "inf", "-infinity", "nan",
                                           "1e999", "-1e999", "3.5e38", "1e-10", "007",
                                           "123456789012345678901234567890"));

}  // namespace
}  // namespace eng
