/*
 * Picks a start and an end circle for one tick of a pair by trying them against simulated
 * handwriting. FrameOf gives the pair its axes, Writings spells out the variations, and
 * ChooseTickMarks sorts them into wanted and wrong lines, cut off where they leave the region.
 * Candidates then records as bits which lines each circle holds, so a pair of circles is judged by
 * ANDing words. The best pair lets no wrong line through both circles and lets the most wanted
 * lines through.
 */
#include "TickMarks.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "RidgeFit.h"
#include "TemplateParameters.h"

namespace strokes {
namespace {
// When true, a turn swings both ticks about the point halfway between their middles; when false,
// about the middle of the first tick.
constexpr bool kTurnAboutPair = true;

Point Add(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
Point Sub(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
Point Mul(Point a, double s) {
    return {a.x * s, a.y * s};
}
double Dist(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The pair's own axes: along the first tick, and across it towards the second.
struct PairFrame {
    Point along, across, pivot;
};

// The across axis is what remains of the line between the middles once its part along the first
// tick is removed, so the axes are perpendicular unit vectors. A first tick from (0,0) to (0,20)
// and a second middle at (15,14) give along (0,1), across (1,0) and pivot (7.5,12). Returns
// nothing when the first tick's ends are under 1 apart or the second middle is that close to the
// first tick's line, as no direction can be taken then.
std::optional<PairFrame> FrameOf(const Polyline& first, const Polyline& second) {
    Point a = Sub(first.back(), first.front());
    double la = std::hypot(a.x, a.y);
    if (la < 1) return std::nullopt;
    Point t = Mul(a, 1 / la);
    Point pivot = PointAt(first, Length(first) / 2);
    Point d = Sub(PointAt(second, Length(second) / 2), pivot);
    if (kTurnAboutPair) pivot = Add(pivot, Mul(d, 0.5));
    double along = d.x * t.x + d.y * t.y;
    Point across = Sub(d, Mul(t, along));
    double apart = std::hypot(across.x, across.y);
    if (apart < 1) return std::nullopt;
    return PairFrame{t, Mul(across, 1 / apart), pivot};
}

// One hand's writing of both ticks.
struct PairWriting {
    Polyline first, second;
    bool firstSpacing;  // the first tick's writing is the same for every spacing
};

// Scales about the point halfway along the tick, so both ends move and the middle stays: with a
// share of 1.2, a point 10 from the middle goes to 12.
Polyline Lengthened(const Polyline& tick, double share) {
    Point middle = PointAt(tick, Length(tick) / 2);
    Polyline out;
    for (Point p : Resample(tick, 4)) out.push_back(Add(middle, Mul(Sub(p, middle), share)));
    return out;
}

std::vector<PairWriting> Writings(const Polyline& first, const Polyline& second,
                                  const PairFrame& f) {
    std::vector<PairWriting> out;
    const Point secondMiddle = PointAt(second, Length(second) / 2);
    // Every combination is written out, so one more value in any list multiplies the work of
    // Candidates. The 1e-9 keeps the last shift from being lost to rounding.
    for (double turn : kTickTurns)
        for (double length : kTickLengths)
            for (double spacing : kTickSpacings)
                for (double du = -kTickShift; du <= kTickShift + 1e-9; du += kTickShiftStep)
                    for (double dt = -kTickShift; dt <= kTickShift + 1e-9; dt += kTickShiftStep) {
                        // Turned in the pair's frame: a negative turn writes the ticks steeper,
                        // their starts farther across and their ends back.
                        double c = std::cos(turn * M_PI / 180), s = std::sin(turn * M_PI / 180);
                        // Takes the point into along and across coordinates about the pivot, turns
                        // it there, then shifts it, so the shifts follow the unturned axes. With
                        // no shift, a quarter turn takes (10, 0) to (0, 10).
                        auto place = [&](Point p) {
                            Point r = Sub(p, f.pivot);
                            double a = r.x * f.along.x + r.y * f.along.y;
                            double b = r.x * f.across.x + r.y * f.across.y;
                            double a2 = a * c - b * s + dt, b2 = a * s + b * c + du;
                            return Add(f.pivot, Add(Mul(f.along, a2), Mul(f.across, b2)));
                        };
                        PairWriting w;
                        w.firstSpacing = spacing == kTickSpacings[0];
                        for (Point p : Lengthened(first, length)) w.first.push_back(place(p));
                        // Only the second tick moves, along the line between the middles and
                        // before the turn. At a spacing of 1.3, middles 20 apart become 26 apart.
                        Point apart =
                            Mul(Sub(secondMiddle, PointAt(first, Length(first) / 2)), spacing - 1);
                        for (Point p : Lengthened(second, length))
                            w.second.push_back(place(Add(p, apart)));
                        out.push_back(std::move(w));
                    }
    return out;
}

// A set of writings as bits.
using Bits = std::vector<std::uint64_t>;

// Rounds up to whole words: 64 writings need one, 65 need two.
Bits NoBits(std::size_t n) {
    return Bits((n + 63) / 64, 0);
}

void Set(Bits& bits, std::size_t i) {
    bits[i / 64] |= std::uint64_t(1) << (i % 64);
}

// Bit i stands for line i of the list given to Candidates. Start and end marks must be built from
// the same lists for their bits to be compared.
struct Candidate {
    Point centre;
    double radius;
    Bits wanted, wrong;  // the writings of each kind this mark holds
};

// What the tracer sees of a writing: its press point, and the points it visits inside the region
// until it first leaves it.
Polyline InsidePart(const Polyline& line, const TickRules& rules) {
    Polyline out;
    for (Point p : line) {
        // Stops for good at the first point outside; a later return to the region is not counted.
        // A line that starts outside comes back empty.
        if (!rules.insideRegion(p)) break;
        out.push_back(p);
    }
    return out;
}

template <typename Holds>
std::vector<Candidate> Candidates(Point around, double largest, const std::vector<Polyline>& wanted,
                                  const std::vector<Polyline>& wrong,
                                  const std::function<bool(Point, double)>& allowed, Holds holds) {
    std::vector<Candidate> out;
    for (double r = kMinMarkRadius; r <= largest + 1e-9; r += 4)
        for (double dy = -kTickMarkReach; dy <= kTickMarkReach + 1e-9; dy += kTickMarkStep)
            for (double dx = -kTickMarkReach; dx <= kTickMarkReach + 1e-9; dx += kTickMarkStep) {
                Point centre{around.x + dx, around.y + dy};
                // Asked before the lines are tested, so a refused circle costs no pass over them.
                if (!allowed(centre, r)) continue;
                Candidate c{centre, r, NoBits(wanted.size()), NoBits(wrong.size())};
                for (std::size_t i = 0; i < wanted.size(); ++i)
                    if (holds(wanted[i], centre, r)) Set(c.wanted, i);
                // Wrong lines are tested against a wider circle, so a mark counts as holding one
                // that passes just outside its rim.
                for (std::size_t i = 0; i < wrong.size(); ++i)
                    if (holds(wrong[i], centre, r + kTickWrongMargin)) Set(c.wrong, i);
                out.push_back(std::move(c));
            }
    return out;
}

}  // namespace

std::optional<TickMarks> ChooseTickMarks(const Polyline& first, const Polyline& second, int marked,
                                         double largestRadius, const TickRules& rules,
                                         const std::vector<Polyline>& alsoWrong) {
    const std::optional<PairFrame> frame = FrameOf(first, second);
    if (!frame) return std::nullopt;
    const Polyline& guide = marked == 0 ? first : second;
    std::vector<Polyline> wanted, wrong;
    for (const PairWriting& w : Writings(first, second, *frame)) {
        const Polyline& own = marked == 0 ? w.first : w.second;
        if (marked == 0) wrong.push_back(InsidePart(w.second, rules));
        // Spacing does not alter the first tick, so it is taken once per set of spacings. The
        // second tick differs with each and is taken every time.
        if (marked == 1 || w.firstSpacing) {
            wanted.push_back(InsidePart(own, rules));
            // Written backwards, where its ends lie far enough apart to tell.
            if (Dist(own.front(), own.back()) > kDirectionalEnds)
                wrong.push_back(InsidePart(Polyline(own.rbegin(), own.rend()), rules));
            // ...and written longer than that, as hands' ticks often are.
            Polyline longer = Lengthened(own, kLongerBackwards);
            // Tested again for the longer tick, whose ends can be far enough apart when those of
            // the tick itself are not.
            if (Dist(longer.front(), longer.back()) > kDirectionalEnds)
                wrong.push_back(InsidePart(Polyline(longer.rbegin(), longer.rend()), rules));
        }
    }
    for (const Polyline& w : alsoWrong) wrong.push_back(InsidePart(Resample(w, 4), rules));
    // Must come before Candidates: pressIn reads the first point of each line, and the bit numbers
    // follow the positions in these lists.
    wanted.erase(std::remove_if(wanted.begin(), wanted.end(), [](auto& l) { return l.empty(); }),
                 wanted.end());
    wrong.erase(std::remove_if(wrong.begin(), wrong.end(), [](auto& l) { return l.empty(); }),
                wrong.end());
    auto pressIn = [](const Polyline& l, Point c, double r) { return Dist(l.front(), c) <= r; };
    // Any point of the line will do, not just its last, so a line that runs through the end mark
    // and on still counts.
    auto reaches = [](const Polyline& l, Point c, double r) {
        return std::any_of(l.begin(), l.end(), [&](Point p) { return Dist(p, c) <= r; });
    };
    const Polyline own = InsidePart(Resample(guide, 4), rules);
    // A hand tracing our own tick, a little turned, longer or shorter and off, always counts.
    std::vector<Polyline> required;
    {
        const Point middle = PointAt(guide, Length(guide) / 2);
        // Three turns, three lengths and nine shifts make 81 writings. Here k = -1 is no shift,
        // and 0 to 7 are eight directions 45 degrees apart.
        for (double turn : {-kTickOwnTurn, 0.0, kTickOwnTurn})
            for (double length : {1 - kTickOwnLength, 1.0, 1 + kTickOwnLength})
                for (int k = -1; k < 8; ++k) {
                    double a = k * M_PI / 4;
                    Point shift =
                        k < 0 ? Point{}
                              : Point{kTickOwnShift * std::cos(a), kTickOwnShift * std::sin(a)};
                    double c = std::cos(turn * M_PI / 180), s = std::sin(turn * M_PI / 180);
                    Polyline w;
                    for (Point p : Lengthened(guide, length)) {
                        Point r = Sub(p, middle);
                        w.push_back(
                            Add(Add(middle, {r.x * c - r.y * s, r.x * s + r.y * c}), shift));
                    }
                    required.push_back(InsidePart(w, rules));
                }
    }
    // Unlike the wanted lines, empty ones stay in required and fail here. One such tracing that
    // starts outside the region therefore refuses every circle, and no marks are returned.
    auto holdsAll = [&](auto&& holds, Point c, double r) {
        return std::all_of(required.begin(), required.end(),
                           [&](const Polyline& l) { return !l.empty() && holds(l, c, r); });
    };
    std::vector<Candidate> starts = Candidates(
        guide.front(), largestRadius, wanted, wrong,
        [&](Point c, double r) {
            return Dist(c, guide.front()) <= r && rules.startAllowed(c, r) &&
                   holdsAll(pressIn, c, r);
        },
        pressIn);
    std::vector<Candidate> ends = Candidates(
        guide.back(), largestRadius, wanted, wrong,
        [&](Point c, double r) {
            return Dist(c, guide.back()) <= r && reaches(own, c, r) && rules.endAllowed(c, r) &&
                   holdsAll(reaches, c, r);
        },
        reaches);
    std::optional<TickMarks> best;
    // Starts below zero so that an allowed pair holding no wanted line is still better than none.
    long bestCount = -1;
    double bestSize = 0;
    for (const Candidate& s : starts)
        for (const Candidate& e : ends) {
            if (rules.apart && Dist(s.centre, e.centre) < s.radius + e.radius) continue;
            bool clean = true;
            // A wrong writing passes only when both marks hold it, so one held by a single mark
            // does no harm: 0110 with 1001 is accepted, 0110 with 0011 is not.
            for (std::size_t k = 0; k < s.wrong.size() && clean; ++k)
                clean = (s.wrong[k] & e.wrong[k]) == 0;
            if (!clean) continue;
            long count = 0;
            for (std::size_t k = 0; k < s.wanted.size(); ++k)
                count += std::popcount(s.wanted[k] & e.wanted[k]);
            // Breaks ties in the count towards larger marks: radii 20 and 20 give 400 and beat 24
            // and 16 with 384. On a full tie the pair found first stays.
            double size = s.radius * e.radius;
            if (count > bestCount || (count == bestCount && size > bestSize)) {
                bestCount = count;
                bestSize = size;
                best = TickMarks{s.centre, e.centre, s.radius, e.radius};
            }
        }
    return best;
}

}  // namespace strokes
