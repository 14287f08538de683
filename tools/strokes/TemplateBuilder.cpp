#include "TemplateBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <polyclipping/clipper.hpp>

#include "RidgeFit.h"
#include "TemplateParameters.h"

namespace strokes {
namespace {

// Clipper works in integers: hundredths of a unit.
constexpr double kClipperScale = 100;

double Dist(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

std::vector<Polyline> OffsetRegion(const Polyline& guide, double halfWidth) {
    ClipperLib::Path path;
    for (Point p : guide)
        path.push_back({ClipperLib::cInt(std::llround(p.x * kClipperScale)),
                        ClipperLib::cInt(std::llround(p.y * kClipperScale))});
    ClipperLib::ClipperOffset offset;
    offset.ArcTolerance = 0.2 * kClipperScale;
    offset.AddPath(path, ClipperLib::jtRound, ClipperLib::etOpenRound);
    ClipperLib::Paths solution;
    offset.Execute(solution, halfWidth * kClipperScale);
    ClipperLib::CleanPolygons(solution, 0.3 * kClipperScale);
    // Only the outline: a loop the stroke closes (の, the knot of な) leaves a hole in the
    // offset, but the tracer's shape takes the first path alone, and the inside of a loop is
    // as good a place to stray into as its outside.
    auto outline =
        std::max_element(solution.begin(), solution.end(), [](const auto& a, const auto& b) {
            return std::fabs(ClipperLib::Area(a)) < std::fabs(ClipperLib::Area(b));
        });
    if (outline == solution.end()) return {};
    Polyline poly;
    for (const auto& q : *outline) poly.push_back({q.X / kClipperScale, q.Y / kClipperScale});
    return {poly};
}

BuiltStroke BuildStroke(const Polyline& guide) {
    BuiltStroke out;
    out.guide = guide;
    out.region = OffsetRegion(guide, kHalfWidth);
    double length = Length(guide);
    auto markRadius = [&](double full) {
        return std::clamp(length * kShortStrokeMarkShare, kMinMarkRadius, full);
    };
    out.start = {guide.front(), markRadius(kStartRadius)};
    double endRadius = markRadius(kEndRadius);
    // Shrink the end mark while an earlier part of the guide would already reach it.
    for (; endRadius > kMinMarkRadius; endRadius -= 1) {
        double inset = std::min(endRadius * kEndInsetShare, 0.25 * length);
        Point centre = PointAt(guide, length - inset);
        double clearFrom =
            std::min(length - inset - endRadius - kEndClearance, kEndClearShare * length);
        bool clear = true;
        double s = 0;
        for (std::size_t i = 0; i < guide.size() && clear; ++i) {
            if (i > 0) s += Dist(guide[i - 1], guide[i]);
            if (s < clearFrom && Dist(guide[i], centre) < endRadius + kEndClearance) clear = false;
        }
        if (clear) break;
    }
    double inset = std::min(endRadius * kEndInsetShare, 0.25 * length);
    out.end = {PointAt(guide, length - inset), endRadius};
    return out;
}

namespace {

std::string Number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", v);
    std::string text = buffer;
    if (text == "-0.0") text = "0.0";
    return text;
}

std::string Points(const Polyline& line) {
    std::string text;
    for (Point p : line) {
        if (!text.empty()) text += ' ';
        text += Number(p.x) + "," + Number(p.y);
    }
    return text;
}

}  // namespace

std::string TemplateXml(const BuiltTemplate& built) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += "<!-- Generated from assets/strokes by tools/strokes; edit the sources, not this. -->\n";
    xml += "<StrokeTemplate kana=\"" + built.kana + "\" file=\"" + built.file + "\">\n";
    for (const BuiltStroke& s : built.strokes) {
        xml += "  <Stroke>\n    <Region>";
        for (const Polyline& path : s.region) xml += "<Path>" + Points(path) + "</Path>";
        xml += "</Region>\n";
        xml += "    <StartMark x=\"" + Number(s.start.centre.x) + "\" y=\"" +
               Number(s.start.centre.y) + "\" z=\"0\" offsetX=\"0\" offsetY=\"0\" radius=\"" +
               Number(s.start.radius) + "\"/>\n";
        xml += "    <EndMark x=\"" + Number(s.end.centre.x) + "\" y=\"" + Number(s.end.centre.y) +
               "\" z=\"0\" radius=\"" + Number(s.end.radius) + "\"/>\n";
        xml += "    <Guide>" + Points(s.guide) + "</Guide>\n  </Stroke>\n";
    }
    xml += "</StrokeTemplate>\n";
    return xml;
}

bool InsideRegion(const std::vector<Polyline>& region, Point p) {
    bool inside = false;
    for (const Polyline& poly : region)
        for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
            if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
                p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) +
                          poly[i].x)
                inside = !inside;
    return inside;
}

}  // namespace strokes
