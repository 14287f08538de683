#pragma once
// Point lists as layouts, stroke templates, stroke sources and scripts write them: "x,y x,y ...",
// the points separated by white space, each two decimal numbers joined by one comma.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace eng {

// The whole list or nothing: a point that is not exactly "x,y" with two decimal numbers that a
// float holds (no inf, nan, hex or leading '+') refuses the list, with the reason in WHY when
// given ("bad point 3,x (y is not a number)"). Blank text is an empty list.
std::optional<std::vector<Vec2>> ParsePointList(std::string_view text, std::string* why = nullptr);

}  // namespace eng
