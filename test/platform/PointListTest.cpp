// The one reader of "x,y x,y ..." point lists: a list is read whole or refused with a reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/PointList.h"

namespace {

using eng::ParsePointList;
using eng::Vec2;

// An empty or whitespace-only text is a good list with no points, so a successful parse does not
// promise a first point.
struct GoodList {
    const char* text;
    std::vector<Vec2> points;
};

TEST(PointList, ReadsEveryPointOfAGoodList) {
    // Spaces, tabs, LF and CRLF all separate points. Numbers may have an exponent or lack digits
    // on one side of the dot: "1e2,-2.5e-1 .5,5." gives (100, -0.25) and (0.5, 5).
    const GoodList cases[] = {
        {"", {}},
        {" \t\n ", {}},
        {"1,2", {{1, 2}}},
        {"-150,120 -60,130\t40.5,-135.25\n75,110",
         {{-150, 120}, {-60, 130}, {40.5f, -135.25f}, {75, 110}}},
        {"  0,0  ", {{0, 0}}},
        {"1e2,-2.5e-1 .5,5.", {{100, -0.25f}, {0.5f, 5}}},
        {"-0,0 1e15,-3.4e38", {{0, 0}, {1e15f, -3.4e38f}}},
        {"3,4\r\n5,6", {{3, 4}, {5, 6}}},
    };
    for (const auto& c : cases) {
        std::string why;
        auto points = ParsePointList(c.text, &why);
        // Must stop the test on failure, because the next check dereferences the result.
        ASSERT_TRUE(points) << '"' << c.text << "\": " << why;
        EXPECT_EQ(*points, c.points) << '"' << c.text << '"';
    }
}

struct BadList {
    const char* text;
    const char* reason;  // a part of the message
};

TEST(PointList, RefusesTheWholeListOverOneBadPoint) {
    // Whitespace ends a point even beside a comma: "1,2, 3,4" splits into "1,2," and "3,4", and
    // the first is refused. The trailing space in an expected reason pins where the quoted point
    // ends. 1e39 overflows a float, and 1e-50 is too small for one and is refused, not rounded to
    // zero.
    const BadList cases[] = {
        {"1,2 nowhere", "bad point nowhere (not x,y)"},
        {"1,2 3", "bad point 3 (not x,y)"},
        {"1,", "bad point 1, (y is missing)"},
        {",1", "x is missing"},
        {",", "x is missing"},
        {"1,2,", "more than one comma"},
        {"1,2,3", "more than one comma"},
        {"1,,2", "more than one comma"},
        {"1,2, 3,4", "bad point 1,2, "},
        {"1 ,2", "bad point 1 "},
        {"1,2 3,x 5,6", "bad point 3,x (y is not a number)"},
        {"nan,0", "x is not a finite number"},
        {"0,inf", "y is not a finite number"},
        {"-infinity,0", "x is not a finite number"},
        {"1e39,0", "x is out of range"},
        {"0,-3.5e38", "y is out of range"},
        {"1e-50,0", "x is out of range"},
        {"0x10,0", "x is not a number"},
        {"+1,2", "x is not a number"},
        {"1e,2", "x is not a number"},
        {"1;2", "not x,y"},
        {"１,２", "x is not a number"},  // full-width digits
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(ParsePointList(c.text, &why)) << '"' << c.text << '"';
        EXPECT_NE(why.find(c.reason), std::string::npos)
            << '"' << c.text << "\" gave \"" << why << "\", expected \"" << c.reason << '"';
    }
    // The reason pointer is optional, so a refusal must not write through it unchecked.
    EXPECT_FALSE(ParsePointList("1,x")) << "refused without a place for the reason as well";
}

}  // namespace
