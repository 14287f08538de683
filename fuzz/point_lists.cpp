// Point lists ("x,y x,y ..."), as layouts, stroke templates and scripts write them: the whole
// list or nothing, and a list that is read gives the same points when written out again.
#include <cmath>
#include <cstdio>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/PointList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    const auto points = eng::ParsePointList(fuzz::AsText(data, size), &why);
    if (!points) {
        if (why.empty()) fuzz::Fail("a refused list gives no reason");  // a refusal always says why
        return 0;
    }
    std::string again;
    char buffer[64];
    for (const eng::Vec2 p : *points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) fuzz::Fail("a point read is not finite");
        std::snprintf(buffer, sizeof buffer, "%.9g,%.9g ", p.x, p.y);
        again += buffer;
    }
    const auto reread = eng::ParsePointList(again);
    if (!reread || reread->size() != points->size())
        fuzz::Fail("the points written out do not read back");
    for (std::size_t i = 0; i < points->size(); ++i)
        if ((*reread)[i].x != (*points)[i].x || (*reread)[i].y != (*points)[i].y)
            fuzz::Fail("a point written out reads back otherwise");
    return 0;
}
