#pragma once
// Turns fitted guides into template strokes (region, start and end marks) and writes the
// template file.
#include <string>
#include <vector>

#include "Image.h"

namespace strokes {

struct Circle {
    Point centre;
    double radius = 0;
};

struct BuiltStroke {
    Polyline guide;
    std::vector<Polyline> region;  // one path: the outline
    Circle start, end;
};

struct BuiltTemplate {
    std::string kana, file;
    std::vector<BuiltStroke> strokes;
};

// The region of a guide: the outline of the guide offset by the half-width, round ends and
// joins.
std::vector<Polyline> OffsetRegion(const Polyline& guide, double halfWidth);
// Region and marks for a fitted guide alone, sized by TemplateParameters.h.
BuiltStroke BuildStroke(const Polyline& guide);
// Region and marks for every stroke of a kana: each stroke's marks as large as they can be
// while it still turns away its own stroke written backwards and the next stroke written in its
// place.
std::vector<BuiltStroke> BuildKana(const std::vector<Polyline>& guides);

// The template in the XML format the keeper reads.
std::string TemplateXml(const BuiltTemplate& built);

// Even-odd point test over all paths of a region.
bool InsideRegion(const std::vector<Polyline>& region, Point p);

}  // namespace strokes
