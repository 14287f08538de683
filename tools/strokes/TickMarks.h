#pragma once
// The marks of the voicing ticks, chosen against how hands write the pair: hands turn the pair,
// write its ticks longer or shorter, put it elsewhere and set the second tick farther from the
// first than ours. The first tick's marks take as many of those first ticks as they can while
// no second tick of the same writings counts in its place; the second tick's take as many of
// the second ticks as they can.
#include <functional>
#include <optional>
#include <vector>

#include "Image.h"

namespace strokes {

struct Circle;

struct TickMarks {
    Point startCentre, endCentre;
    double startRadius = 0, endRadius = 0;
};

// What a mark pair must satisfy beyond the writings: the builder's own rules (the rim of the
// start mark inside the region, the end mark clear of the guide's first part).
struct TickRules {
    std::function<bool(Point centre, double radius)> startAllowed, endAllowed;
    std::function<bool(Point)> insideRegion;
    bool apart = false;  // the marks may not overlap
};

// FIRST and SECOND are our two ticks; MARKED says which one the marks are for (0 or 1); ALSO
// WRONG are other attempts that must fail (the tick written backwards).
std::optional<TickMarks> ChooseTickMarks(const Polyline& first, const Polyline& second, int marked,
                                         double largestRadius, const TickRules& rules,
                                         const std::vector<Polyline>& alsoWrong);

}  // namespace strokes
