#include "TemplateBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <polyclipping/clipper.hpp>

#include "RidgeFit.h"
#include "TemplateParameters.h"
#include "TickMarks.h"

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

namespace {

double Turn(Point a, Point b, Point c) {
    double a1 = std::atan2(b.y - a.y, b.x - a.x), a2 = std::atan2(c.y - b.y, c.x - b.x);
    double d = std::fabs(a2 - a1);
    return (d > M_PI ? 2 * M_PI - d : d) * 180 / M_PI;
}

// How long the guide's hook or tail is: the stretch after its last sharp turn within the last
// kHookLongest units; 0 when it ends straight.
double HookLength(const Polyline& guide) {
    Polyline g = Resample(guide, 2);
    const int span = 10;  // 20 units either side: a fitted turn is rounded
    double sharpest = 0, at = 0, along = 0;
    for (int i = int(g.size()) - 2; i >= span; --i) {
        along += Dist(g[i], g[i + 1]);  // from the end to point i
        if (along > std::min(kHookLongest, 0.45 * Length(g))) break;
        if (i + span >= int(g.size())) continue;
        if (double turn = Turn(g[i - span], g[i], g[i + span]); turn > sharpest)
            sharpest = turn, at = along;
    }
    return sharpest > kHookTurnDegrees ? at : 0;
}

// A short stroke (a dot, a voicing tick) lies close to its neighbours: its marks sit on its
// ends, where a hand aiming at them lands.
bool Short(const Polyline& guide) {
    return Length(guide) < kShortStroke;
}

// A wrong attempt reduced to what the marks decide: its press point and the points it visits
// inside the region before it first leaves it.
struct WrongAttempt {
    Polyline inside;
};

// The stroke written backwards and longer than ours, about its middle (a hand's short stroke
// often runs longer, and only then has a direction to tell).
Polyline LongerBackwards(const Polyline& guide) {
    const Point middle = PointAt(guide, Length(guide) / 2);
    Polyline out;
    for (auto p = guide.rbegin(); p != guide.rend(); ++p)
        out.push_back({middle.x + (p->x - middle.x) * kLongerBackwards,
                       middle.y + (p->y - middle.y) * kLongerBackwards});
    return out;
}

std::vector<WrongAttempt> WrongAttempts(const Polyline& guide, const Polyline* next,
                                        const std::vector<Polyline>& region) {
    // Each wrong stroke with how far it is moved about: backwards, as far as a long stroke's
    // attempts; a short stroke's neighbour lies close by (the two voicing ticks), and moved by as
    // much it would overlap the stroke itself.
    std::vector<std::pair<Polyline, double>> wrong;
    const double backwardsShift = std::min(kWrongShift, kWrongShiftShare * Length(guide));
    const double ends = Dist(guide.front(), guide.back());
    if (ends > kDirectionalEnds)
        wrong.push_back({Polyline(guide.rbegin(), guide.rend()), backwardsShift});
    if (kLongerBackwards * ends > kDirectionalEnds)
        wrong.push_back({LongerBackwards(guide), backwardsShift});
    if (next)
        wrong.push_back({*next, std::min(kWrongShift,
                                         (Short(guide) ? kShortWrongShiftShare : kWrongShiftShare) *
                                             Length(guide))});
    std::vector<WrongAttempt> out;
    for (const auto& [w, shift] : wrong) {
        const double step = shift / 3;
        Polyline fine = Resample(w, 4);
        for (double dy = -shift; dy <= shift + 1e-9; dy += step)
            for (double dx = -shift; dx <= shift + 1e-9; dx += step) {
                if (dx * dx + dy * dy > shift * shift + 1e-9) continue;
                WrongAttempt a;
                for (Point p : fine) {
                    Point q{p.x + dx, p.y + dy};
                    if (!InsideRegion(region, q)) break;
                    a.inside.push_back(q);
                }
                if (!a.inside.empty()) out.push_back(a);
            }
    }
    return out;
}

bool Inside(const Circle& c, Point p) {
    return Dist(c.centre, p) <= c.radius;
}

bool AnyAccepted(const std::vector<WrongAttempt>& wrong, Circle start, Circle end, double margin) {
    start.radius += margin;
    end.radius += margin;
    for (const WrongAttempt& a : wrong) {
        if (!Inside(start, a.inside.front())) continue;
        for (Point p : a.inside)
            if (Inside(end, p)) return true;
    }
    return false;
}

Circle StartMark(const Polyline& guide, double radius, double backShare) {
    double length = Length(guide);
    if (Short(guide) || backShare > 0) {
        // BACKSHARE of the radius back from the first point, against the way the stroke sets off.
        Point a = guide.front(), b = PointAt(guide, std::min(10.0, length / 2));
        double d = std::max(Dist(a, b), 1e-9), back = backShare * radius;
        return {{a.x - (b.x - a.x) / d * back, a.y - (b.y - a.y) / d * back}, radius};
    }
    return {PointAt(guide, std::min(kStartLeadShare * radius, 0.2 * length)), radius};
}

bool InBox(const Circle& mark) {
    return std::fabs(mark.centre.x) + mark.radius <= kBoxHalf &&
           std::fabs(mark.centre.y) + mark.radius <= kBoxHalf;
}

Circle EndMark(const Polyline& guide, double radius, double hook) {
    double length = Length(guide);
    double inset = (Short(guide) ? kShortEndInsetShare : kEndInsetShare) * radius;
    // Over a hook the mark's centre moves back to the hook's middle, so that it holds both the
    // turn and the tip, as far as its size allows.
    if (hook > 0) inset = std::clamp(hook / 2, inset, radius - 6);
    const double most = std::min(radius, 0.3 * length);
    Circle mark{PointAt(guide, length - std::min(inset, 0.3 * length)), radius};
    // Near the writing box's edge the centre moves further back along the guide, as long as
    // the guide's end stays inside, until the whole mark shows.
    for (double back = inset + 2; !InBox(mark) && back <= most; back += 2)
        mark.centre = PointAt(guide, length - back);
    return mark;
}

// The end mark is not reached by the first part of the guide (the tracer would count the stroke
// finished there): the first kEndClearShare of it, or on a short stroke whose mark covers
// most of it, at least its first third.
bool EndClear(const Polyline& guide, const Circle& end) {
    double length = Length(guide), s = 0;
    double inset = length - Dist(end.centre, guide.back());
    double clearFrom =
        std::max(kEndClearMinShare * length,
                 std::min(kEndClearShare * length, inset - end.radius - kEndClearance));
    for (std::size_t i = 0; i < guide.size(); ++i) {
        if (i > 0) s += Dist(guide[i - 1], guide[i]);
        if (s >= clearFrom) break;
        if (Dist(guide[i], end.centre) < end.radius + kEndClearance) return false;
    }
    return true;
}

// Every point of the circle's rim lies in the region (a press on its rim must count).
bool RimInside(const std::vector<Polyline>& region, const Circle& c) {
    for (int a = 0; a < 24; ++a) {
        double t = a * 2 * M_PI / 24;
        if (!InsideRegion(
                region, {c.centre.x + c.radius * std::cos(t), c.centre.y + c.radius * std::sin(t)}))
            return false;
    }
    return true;
}

// The side of a short stroke where the next one lies beside it (the second voicing tick next to
// the first): the unit vector across the stroke towards the neighbour; none when the next stroke
// is not a short one running alongside.
struct Beside {
    Point across;
};

std::optional<Beside> NeighbourBeside(const Polyline& guide, const Polyline* next) {
    if (!next || !Short(guide) || !Short(*next)) return std::nullopt;
    Point a{guide.back().x - guide.front().x, guide.back().y - guide.front().y};
    Point b{next->back().x - next->front().x, next->back().y - next->front().y};
    double la = std::hypot(a.x, a.y), lb = std::hypot(b.x, b.y);
    if (la < 1 || lb < 1 ||
        (a.x * b.x + a.y * b.y) / (la * lb) < std::cos(kBesideAngle * M_PI / 180))
        return std::nullopt;
    Point t{a.x / la, a.y / la};
    Point m1 = PointAt(guide, Length(guide) / 2), m2 = PointAt(*next, Length(*next) / 2);
    Point d{m2.x - m1.x, m2.y - m1.y};
    double along = d.x * t.x + d.y * t.y;
    Point across{d.x - along * t.x, d.y - along * t.y};
    double apart = std::hypot(across.x, across.y);
    if (apart < 1) return std::nullopt;
    return Beside{{across.x / apart, across.y / apart}};
}

// The mark moved away from the neighbour beside it until it reaches no farther towards it than
// REACH beyond the guide's END: a hand's stroke there lands in it, the neighbour's not.
Circle AwayFrom(Circle mark, Point end, const Beside& beside, double reach) {
    const Point u = beside.across;
    double over =
        (mark.centre.x - end.x) * u.x + (mark.centre.y - end.y) * u.y + mark.radius - reach;
    if (over > 0) mark.centre = {mark.centre.x - over * u.x, mark.centre.y - over * u.y};
    return mark;
}

// The marks one placement of the start mark allows.
struct Marks {
    double score = -1;  // negative: none fits
    Circle start, end;
};

// A voicing tick's marks, from how hands write the pair (TickMarks.h); none when the stroke is not
// one of a pair of short strokes side by side.
std::optional<Marks> PairTickMarks(const Polyline& guide, const Polyline* previous,
                                   const Polyline* next, const std::vector<Polyline>& region,
                                   double largest) {
    const bool first = NeighbourBeside(guide, next).has_value();
    const bool second = !first && previous && NeighbourBeside(*previous, &guide).has_value();
    if (!first && !second) return std::nullopt;
    const bool directional = Dist(guide.front(), guide.back()) > kDirectionalEnds;
    const Polyline reversed(guide.rbegin(), guide.rend());
    TickRules rules;
    rules.insideRegion = [&](Point p) { return InsideRegion(region, p); };
    // With a unit to spare: the file keeps a tenth of a unit, and the rim is tested between
    // the points tried here too.
    rules.startAllowed = [&](Point c, double r) { return RimInside(region, {c, r + 1}); };
    rules.endAllowed = [&](Point c, double r) { return EndClear(guide, {c, r}); };
    // A tick that hands may write long enough to have a direction keeps its marks apart: a press
    // where they overlap would count at once, whichever way the tick then runs.
    rules.apart = kLongerBackwards * Dist(guide.front(), guide.back()) > kDirectionalEnds;
    std::vector<Polyline> alsoWrong;
    if (directional) alsoWrong.push_back(reversed);
    if (kLongerBackwards * Dist(guide.front(), guide.back()) > kDirectionalEnds)
        alsoWrong.push_back(LongerBackwards(guide));
    auto chosen = ChooseTickMarks(first ? guide : *previous, first ? *next : guide, first ? 0 : 1,
                                  largest, rules, alsoWrong);
    if (!chosen) return std::nullopt;
    Marks m;
    m.start = {chosen->startCentre, chosen->startRadius};
    m.end = {chosen->endCentre, chosen->endRadius};
    m.score = m.start.radius * m.end.radius;
    return m;
}

BuiltStroke Build(const Polyline& guide, const Polyline* previous, const Polyline* next) {
    BuiltStroke out;
    out.guide = guide;
    out.region = OffsetRegion(guide, Short(guide) ? kShortHalfWidth : kHalfWidth);
    const std::optional<Beside> beside = NeighbourBeside(guide, next);
    const double hook = HookLength(guide);
    const std::vector<WrongAttempt> wrong = WrongAttempts(guide, next, out.region);
    const bool directional = Dist(guide.front(), guide.back()) > kDirectionalEnds;
    // The largest pair of marks (by the product of their radii, so that neither is starved)
    // that holds the guide's ends and turns every wrong attempt away; on a tie the larger
    // start mark, where more hands miss.
    const double markShare = beside ? kBesideMarkShare : kShortMarkShare;
    const double largest =
        Short(guide) ? std::max(kMinMarkRadius, markShare * Length(guide)) : kStartRadiusMax;
    const double largestEnd = Short(guide) ? largest : kEndRadiusMax;
    auto search = [&](double backShare) {
        Marks m;
        for (double rs = largest; rs >= kMinMarkRadius; rs -= 4) {
            Circle start = StartMark(guide, rs, backShare);
            if (beside) start = AwayFrom(start, guide.front(), *beside, kBesideReach);
            if (!Inside(start, guide.front()) || !RimInside(out.region, start)) continue;
            for (double re = largestEnd; re >= kMinMarkRadius; re -= 4) {
                if (rs * re <= m.score) break;
                Circle end = EndMark(guide, re, hook);
                if (beside) end = AwayFrom(end, guide.back(), *beside, kBesideEndReach);
                // Overlapping marks would accept any stroke pressed where they overlap.
                bool apart = !directional || Dist(start.centre, end.centre) >= rs + re;
                if (!apart || !Inside(end, guide.back()) || !EndClear(guide, end) ||
                    AnyAccepted(wrong, start, end, Short(guide) ? 0 : kWrongMargin))
                    continue;
                m = {rs * re + 0.01 * rs, start, end};
            }
        }
        return m;
    };
    Marks marks = search(beside ? kBesideStartBackShare : 0);
    if (auto tick = PairTickMarks(guide, previous, next, out.region,
                                  std::max(kMinMarkRadius, kBesideMarkShare * Length(guide))))
        marks = *tick;
    // A long stroke's start mark covers its first part; where the strokes around leave it
    // small there, one set back over where hands that start before ours press, if that is
    // clearly larger (hands start after ours as often).
    if (!Short(guide) && marks.start.radius < kStartRadiusMax) {
        Marks back = search(kLongStartBackShare);
        if (back.score >= 0 && back.start.radius >= marks.start.radius + kStartBackGain &&
            back.end.radius >= marks.end.radius)
            marks = back;
    }
    const double best = marks.score;
    out.start = marks.start;
    out.end = marks.end;
    // Where the next stroke runs through this one's end mark (the loop of あ through the foot of
    // its second stroke), the start mark alone turns it away, and a hand may begin it nearer to
    // this stroke's start than ours does: that mark stays at a guarded size.
    bool nextThroughEnd = false;
    if (next && !Short(guide))
        for (Point p : Resample(*next, 4))
            nextThroughEnd = nextThroughEnd || (InsideRegion(out.region, p) && Inside(out.end, p));
    if (nextThroughEnd && out.start.radius > kGuardedStartRadius &&
        Dist(out.start.centre, guide.front()) <= kGuardedStartRadius)
        out.start.radius = kGuardedStartRadius;
    // On a long stroke that ends straight, each mark that reached its largest grows on alone,
    // step by step while it still holds: first the end mark, then the start mark.
    const bool grows = best >= 0 && !Short(guide) && hook == 0;
    if (grows && out.end.radius >= kEndRadiusMax)
        for (double re = out.end.radius + 4; re <= kLongEndRadiusMax; re += 4) {
            Circle end = EndMark(guide, re, hook);
            bool apart =
                !directional || Dist(out.start.centre, end.centre) >= out.start.radius + re;
            if (!apart || !Inside(end, guide.back()) || !EndClear(guide, end) ||
                AnyAccepted(wrong, out.start, end, kWrongMargin + 2 * (re - kEndRadiusMax)))
                break;
            out.end = end;
        }
    // Hands set off far from ours on the longest strokes.
    if (grows && !nextThroughEnd && out.start.radius >= kStartRadiusMax)
        for (double rs = out.start.radius + 4; rs <= kLongStartRadiusMax; rs += 4) {
            Circle start = StartMark(guide, rs, 0);
            bool apart = !directional || Dist(start.centre, out.end.centre) >= rs + out.end.radius;
            double grown = std::max(rs - kStartRadiusMax, out.end.radius - kEndRadiusMax);
            if (!apart || !Inside(start, guide.front()) || !RimInside(out.region, start) ||
                AnyAccepted(wrong, start, out.end, kWrongMargin + 2 * grown))
                break;
            out.start = start;
        }
    if (best < 0) {
        // Nothing fits (strokes that lie on top of each other): the smallest marks.
        out.start = {guide.front(), kMinMarkRadius};
        out.end = {PointAt(guide, Length(guide) - std::min(8.0, 0.25 * Length(guide))),
                   kMinMarkRadius};
    }
    return out;
}

}  // namespace

BuiltStroke BuildStroke(const Polyline& guide) {
    return Build(guide, nullptr, nullptr);
}

std::vector<BuiltStroke> BuildKana(const std::vector<Polyline>& guides) {
    std::vector<BuiltStroke> out;
    for (std::size_t i = 0; i < guides.size(); ++i)
        out.push_back(Build(guides[i], i > 0 ? &guides[i - 1] : nullptr,
                            i + 1 < guides.size() ? &guides[i + 1] : nullptr));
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
