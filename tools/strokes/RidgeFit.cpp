#include "RidgeFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "Glyph.h"

namespace strokes {
namespace {

// Squared Euclidean distance transform of one row or column (Felzenszwalb and Huttenlocher);
// F holds 0 outside the ink and a value larger than any squared distance inside it.
void Distance1D(const std::vector<double>& f, std::vector<double>& d) {
    int n = int(f.size());
    std::vector<int> v(n);
    std::vector<double> z(n + 1);
    int k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<double>::infinity();
    z[1] = std::numeric_limits<double>::infinity();
    auto meet = [&](int q, int p) {
        return ((f[q] + double(q) * q) - (f[p] + double(p) * p)) / (2.0 * (q - p));
    };
    for (int q = 1; q < n; ++q) {
        double s = meet(q, v[k]);
        while (k > 0 && s <= z[k]) {
            --k;
            s = meet(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = std::numeric_limits<double>::infinity();
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        double dq = double(q - v[k]);
        d[q] = dq * dq + f[v[k]];
    }
}

Point Add(Point a, Point b, double s = 1) {
    return {a.x + b.x * s, a.y + b.y * s};
}
double Dist(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

InkField::InkField(const std::vector<Polyline>& outline, int size)
    : InkField(RenderInk(outline, size)) {}

InkField::InkField(GrayImage ink) : m_ink(std::move(ink)), m_size(m_ink.width) {
    ComputeDistance();
}

void InkField::ComputeDistance() {
    int n = m_size;
    const double far = 4.0 * n * n;
    m_depth = GrayImage(n, n);
    // Distance from each ink pixel to the nearest pixel outside the ink.
    std::vector<double> f(n), d(n);
    std::vector<double> columns(std::size_t(n) * n);
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) f[y] = m_ink.at(x, y) >= 0.5f ? far : 0.0;
        Distance1D(f, d);
        for (int y = 0; y < n; ++y) columns[std::size_t(y) * n + x] = d[y];
    }
    double unitsPerPixel = 500.0 / n;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) f[x] = columns[std::size_t(y) * n + x];
        Distance1D(f, d);
        for (int x = 0; x < n; ++x) m_depth.at(x, y) = float(std::sqrt(d[x]) * unitsPerPixel);
    }
}

float InkField::Coverage(Point box) const {
    Point p = BoxToPixel(box, m_size);
    return m_ink.Sample(p.x, p.y);
}

float InkField::Depth(Point box) const {
    Point p = BoxToPixel(box, m_size);
    return m_depth.Sample(p.x, p.y);
}

double Length(const Polyline& line) {
    double total = 0;
    for (std::size_t i = 1; i < line.size(); ++i) total += Dist(line[i - 1], line[i]);
    return total;
}

Point PointAt(const Polyline& line, double s) {
    if (line.empty()) return {};
    for (std::size_t i = 1; i < line.size(); ++i) {
        double seg = Dist(line[i - 1], line[i]);
        if (s <= seg && seg > 0) {
            double t = s / seg;
            return {line[i - 1].x + (line[i].x - line[i - 1].x) * t,
                    line[i - 1].y + (line[i].y - line[i - 1].y) * t};
        }
        s -= seg;
    }
    return line.back();
}

Polyline Resample(const Polyline& line, double spacing) {
    double total = Length(line);
    if (line.size() < 2 || total <= 0) return line;
    int pieces = std::max(1, int(std::round(total / spacing)));
    Polyline out;
    for (int i = 0; i <= pieces; ++i) out.push_back(PointAt(line, total * i / pieces));
    return out;
}

namespace {

// Moving average of the points, keeping both ends in place.
Polyline SmoothPoints(const Polyline& line, int halfWindow) {
    Polyline out = line;
    int n = int(line.size());
    for (int i = 1; i + 1 < n; ++i) {
        int h = std::min({halfWindow, i, n - 1 - i});
        Point sum;
        for (int k = -h; k <= h; ++k) sum = Add(sum, line[i + k]);
        out[i] = {sum.x / (2 * h + 1), sum.y / (2 * h + 1)};
    }
    return out;
}

// One pass: every point looks across the stroke for the deepest ink nearby. Where strokes
// cross or touch, the ink is deeper than the stroke's own middle and the deepest point lies
// off the stroke; such points, and points that find no ink, take their offset from the
// neighbours on either side instead.
Polyline SnapAcross(const Polyline& line, const InkField& field, const FitSettings& settings) {
    int n = int(line.size());
    std::vector<double> offsets(n, 0), depths(n, 0);
    std::vector<bool> found(n, false);
    std::vector<Point> normals(n);
    for (int i = 0; i < n; ++i) {
        Point a = line[std::max(0, i - 2)], b = line[std::min(n - 1, i + 2)];
        double len = Dist(a, b);
        if (len <= 0) continue;
        normals[i] = {-(b.y - a.y) / len, (b.x - a.x) / len};
        double best = 0;
        for (double s = -settings.searchRadius; s <= settings.searchRadius; s += 0.5) {
            double depth = field.Depth(Add(line[i], normals[i], s));
            // A slight pull towards the authored place settles flat stretches.
            double score = depth - 0.03 * std::fabs(s);
            if (depth > 0.5 && score > best) {
                best = score;
                offsets[i] = s;
                depths[i] = depth;
                found[i] = true;
            }
        }
    }
    std::vector<double> known;
    for (int i = 0; i < n; ++i)
        if (found[i]) known.push_back(depths[i]);
    if (!known.empty()) {
        std::nth_element(known.begin(), known.begin() + known.size() / 2, known.end());
        double typical = known[known.size() / 2];
        // Deeper than the stroke's own middle: a crossing. Its approaches are distorted too.
        std::vector<bool> crossing(n, false);
        for (int i = 0; i < n; ++i) crossing[i] = found[i] && depths[i] > 1.15 * typical;
        double step = n > 1 ? Length(line) / (n - 1) : 1;
        int reach = int(std::ceil(typical / std::max(step, 1e-6)));
        for (int i = 0; i < n; ++i)
            for (int k = std::max(0, i - reach); k <= std::min(n - 1, i + reach) && found[i]; ++k)
                if (crossing[k]) found[i] = false;
    }
    for (int i = 0; i < n; ++i) {
        if (found[i]) continue;
        int left = i - 1, right = i + 1;
        while (left >= 0 && !found[left]) --left;
        while (right < n && !found[right]) ++right;
        if (left >= 0 && right < n)
            offsets[i] =
                offsets[left] + (offsets[right] - offsets[left]) * (i - left) / (right - left);
        else if (left >= 0)
            offsets[i] = offsets[left];
        else if (right < n)
            offsets[i] = offsets[right];
    }
    // Smooth the offsets along the stroke, so single pixels of the outline do not show.
    double step = n > 1 ? Length(line) / (n - 1) : 1;
    int half = std::max(1, int(std::round(settings.smoothing / std::max(step, 1e-6))));
    std::vector<double> smooth(n);
    for (int i = 0; i < n; ++i) {
        double sum = 0;
        int count = 0;
        for (int k = std::max(0, i - half); k <= std::min(n - 1, i + half); ++k) {
            sum += offsets[k];
            ++count;
        }
        smooth[i] = sum / count;
    }
    Polyline out(n);
    for (int i = 0; i < n; ++i) out[i] = Add(line[i], normals[i], smooth[i]);
    return out;
}

// Drops the ends of the line that lie off the ink (a font stroke shorter than authored).
Polyline TrimToInk(const Polyline& line, const InkField& field) {
    std::size_t first = 0, last = line.size();
    while (first + 2 < last && !field.OnInk(line[first])) ++first;
    while (last > first + 2 && !field.OnInk(line[last - 1])) --last;
    return Polyline(line.begin() + first, line.begin() + last);
}

bool SegmentsCross(Point a, Point b, Point c, Point d, Point& at) {
    double den = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
    if (std::fabs(den) < 1e-12) return false;
    double t = ((c.x - a.x) * (d.y - c.y) - (c.y - a.y) * (d.x - c.x)) / den;
    double u = ((c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x)) / den;
    if (t <= 0 || t >= 1 || u <= 0 || u >= 1) return false;
    at = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
    return true;
}

double LoopArea(const Polyline& line, std::size_t from, std::size_t to, Point closing) {
    double twice = 0;
    Point prev = closing;
    for (std::size_t k = from; k <= to; ++k) {
        twice += prev.x * line[k].y - line[k].x * prev.y;
        prev = line[k];
    }
    twice += prev.x * closing.y - closing.x * prev.y;
    return std::fabs(twice) / 2;
}

// Cuts the small knots that appear where an authored corner overshoots the font's corner:
// the line runs past the corner, curls and comes back, crossing itself within a short
// stretch. A fold (the pen going out and straight back, as at the turn of そ or え) crosses
// itself too, but encloses next to nothing, and is kept.
Polyline CutSmallKnots(Polyline line, double maxKnot) {
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        double along = 0;
        for (std::size_t j = i + 2; j + 1 < line.size(); ++j) {
            along += Dist(line[j - 1], line[j]);
            if (along > maxKnot) break;
            Point at;
            if (!SegmentsCross(line[i], line[i + 1], line[j], line[j + 1], at)) continue;
            if (LoopArea(line, i + 1, j, at) < 0.02 * along * along) continue;
            line.erase(line.begin() + i + 1, line.begin() + j + 1);
            line.insert(line.begin() + i + 1, at);
            break;
        }
    }
    return line;
}

}  // namespace

std::optional<double> LoopAt(const Polyline& curve, double minAlong) {
    Polyline line = Resample(curve, 3);
    const double total = Length(line);
    double before = 0;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        double along = 0;
        for (std::size_t j = i + 2; j + 1 < line.size(); ++j) {
            along += Dist(line[j - 1], line[j]);
            Point at;
            if (along >= minAlong &&
                SegmentsCross(line[i], line[i + 1], line[j], line[j + 1], at) &&
                LoopArea(line, i + 1, j, at) >= 0.02 * along * along)
                return total > 0 ? (before + along / 2) / total : 0;
        }
        before += Dist(line[i], line[i + 1]);
    }
    return std::nullopt;
}

namespace {

// The deepest point across the line's direction within RADIUS of P (P itself off the ink).
Point SnapPoint(Point p, Point direction, const InkField& field, double radius) {
    Point normal{-direction.y, direction.x}, best = p;
    double bestDepth = field.Depth(p);
    for (double s = -radius; s <= radius; s += 0.5) {
        Point q = Add(p, normal, s);
        if (double d = field.Depth(q); d > bestDepth + 0.05) bestDepth = d, best = q;
    }
    return best;
}

// The width of the ink across DIRECTION at P (0 off the ink), looking up to LIMIT each way.
double InkWidth(Point p, Point direction, const InkField& field, double limit) {
    Point normal{-direction.y, direction.x};
    double width = 0;
    for (double sign : {-1.0, 1.0})
        for (double s = 0; s < limit && field.OnInk(Add(p, normal, sign * s)); s += 1) width += 1;
    return width;
}

// Whether growing the front of LINE to P would run into the line's own later part (a ring
// such as the handakuten closing on itself).
bool Closes(const Polyline& line, Point p, double typical) {
    double along = 0;
    for (std::size_t i = 1; i < line.size(); ++i) {
        along += Dist(line[i - 1], line[i]);
        if (along > 40 && Dist(line[i], p) < 3 * typical) return true;
    }
    return false;
}

// Grows both ends along the stroke's ridge to where the stroke tapers off, so that a guide
// authored a little short still reaches the tip of the drawn stroke. Growing stops where the
// ink gets deeper or wider than the stroke itself: the end runs into another stroke there.
Polyline ExtendToStrokeEnds(Polyline line, const InkField& field) {
    if (line.size() < 3) return line;
    std::vector<double> depths;
    for (Point p : line) depths.push_back(field.Depth(p));
    std::nth_element(depths.begin(), depths.begin() + depths.size() / 2, depths.end());
    const double typical = depths[depths.size() / 2];
    for (int end = 0; end < 2; ++end) {
        if (end == 1) std::reverse(line.begin(), line.end());
        // Grow the front of the line backwards.
        Point tip = line.front(), from = PointAt(line, std::min(8.0, Length(line) / 2));
        double n = Dist(tip, from);
        if (n <= 0) continue;
        Point dir{(tip.x - from.x) / n, (tip.y - from.y) / n};
        for (int step = 0; step < 12; ++step) {
            Point next = SnapPoint(Add(tip, dir, 2.0), dir, field, 3.0);
            double depth = field.Depth(next);
            if (depth < 0.5 * typical || depth > 1.25 * typical ||
                InkWidth(next, dir, field, 80) > 3.2 * typical || Closes(line, next, typical))
                break;
            line.insert(line.begin(), next);
            tip = next;
        }
        if (end == 1) std::reverse(line.begin(), line.end());
    }
    return line;
}

}  // namespace

Polyline FitToRidge(const Polyline& curve, const InkField& field, const FitSettings& settings) {
    Polyline line = Resample(curve, 2.0);
    for (int pass = 0; pass < 3; ++pass) line = Resample(SnapAcross(line, field, settings), 2.0);
    line = ExtendToStrokeEnds(CutSmallKnots(TrimToInk(line, field), 80), field);
    line = SmoothPoints(line, 2);
    return Resample(line, settings.spacing);
}

double OnInkShare(const Polyline& line, const InkField& field) {
    Polyline fine = Resample(line, 1.0);
    double total = Length(fine), on = 0;
    for (std::size_t i = 1; i < fine.size(); ++i) {
        Point mid{(fine[i - 1].x + fine[i].x) / 2, (fine[i - 1].y + fine[i].y) / 2};
        if (field.OnInk(mid)) on += Dist(fine[i - 1], fine[i]);
    }
    return total > 0 ? on / total : 0;
}

}  // namespace strokes
