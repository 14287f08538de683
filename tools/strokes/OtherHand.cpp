#include "OtherHand.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>

#include "InkPieces.h"
#include "RidgeFit.h"
#include "content/KanaSets.h"

namespace strokes {
namespace {

struct Box {
    double x0 = std::numeric_limits<double>::max(), y0 = x0;
    double x1 = std::numeric_limits<double>::lowest(), y1 = x1;
    bool Empty() const { return x1 < x0; }
};

Box Bounds(const std::vector<Polyline>& polygons) {
    Box b;
    for (const Polyline& poly : polygons)
        for (Point p : poly) {
            b.x0 = std::min(b.x0, p.x);
            b.y0 = std::min(b.y0, p.y);
            b.x1 = std::max(b.x1, p.x);
            b.y1 = std::max(b.y1, p.y);
        }
    return b;
}

// A fitted line that keeps less of itself on the ink than this has left the stroke.
constexpr double kMinOnInk = 0.85;
// Nor may it come out much shorter or longer than authored: it ran off along other ink.
constexpr double kMinLengthRatio = 0.6, kMaxLengthRatio = 1.7;
// Nor may it loop where the authored stroke does not, around a stretch this long: it has made a
// detour through a neighbour's ink (a knot at a sharp corner is shorter).
constexpr double kMinDetour = 60;
// Nor may it huddle in a small part of the stroke's span (a knot on a short tick).
constexpr double kMinExtent = 0.5;

// A voicing mark's two ticks are a pair: drawn about as long as each other and side by side. A
// tick fitted much longer than its partner ran off its own ink, and two ticks fitted onto one
// another settled on the same ink; such fits are no hand's ticks.
constexpr double kMarkPairLengthRatio = 1.35, kMarkPairApartShare = 0.5;

// Two strokes are drawn on ink of their own: a fitted line that keeps more than this share of
// its length within a few units of another stroke's line has settled on that stroke's ink.
constexpr double kMaxAlongOther = 0.5, kAlongDistance = 8;

double DistanceToLine(Point p, const Polyline& line) {
    double best = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        Point a = line[i], b = line[i + 1];
        double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        double t =
            len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
        best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
    }
    return line.size() == 1 ? std::hypot(p.x - line[0].x, p.y - line[0].y) : best;
}

// The share of LINE's length that runs within kAlongDistance of OTHER.
double ShareAlong(const Polyline& line, const Polyline& other) {
    Polyline fine = Resample(line, 2);
    if (fine.size() < 2 || other.empty()) return 0;
    std::size_t near = 0;
    for (Point p : fine) near += DistanceToLine(p, other) <= kAlongDistance;
    return double(near) / double(fine.size());
}

void RejectStrokesOnAnothersInk(HandKana& k) {
    std::vector<std::string> why(k.strokes.size());
    for (std::size_t i = 0; i < k.strokes.size(); ++i)
        for (std::size_t j = 0; j < k.strokes.size() && why[i].empty(); ++j) {
            if (i == j || !k.strokes[i].failure.empty() || !k.strokes[j].failure.empty()) continue;
            double share = ShareAlong(k.strokes[i].points, k.strokes[j].points);
            if (share > kMaxAlongOther)
                why[i] = "fitted along stroke " + std::to_string(j + 1) + " (" +
                         std::to_string(int(std::lround(share * 100))) + "% of its length)";
        }
    for (std::size_t i = 0; i < k.strokes.size(); ++i)
        if (!why[i].empty()) k.strokes[i] = {{}, why[i], k.strokes[i].points};
}

struct Turn {
    double at;      // share of the line's length, 0..1
    bool retraces;  // the line goes back over its own way after it
};

// Where a line turns back on itself: the places at which the way it goes over the next 12 units
// and the way it came over the last 12 meet at a cosine below LIMIT, with at least 40 units of
// line on either side (a hook or flick at an end is the stroke's own). It retraces there when
// the 20 to 40 units after the turn stay within RETRACE_WITHIN of the way in.
std::vector<Turn> TurnsBack(const Polyline& line, double limit, double retraceWithin) {
    Polyline fine = Resample(line, 2);
    std::vector<Turn> turns;
    const std::size_t span = 6, ends = 20;
    for (std::size_t i = ends; i + ends < fine.size(); ++i) {
        Point in{fine[i].x - fine[i - span].x, fine[i].y - fine[i - span].y};
        Point out{fine[i + span].x - fine[i].x, fine[i + span].y - fine[i].y};
        double n = std::hypot(in.x, in.y) * std::hypot(out.x, out.y);
        if (n <= 0 || (in.x * out.x + in.y * out.y) / n >= limit) continue;
        // Going back over its own way: the 20 to 40 units after the turn lie along the way in
        // (where a sharp hook has left it).
        const Polyline before(fine.begin(), fine.begin() + long(i) + 1);
        bool retraces = true;
        for (std::size_t k = i + 10; k <= i + 20; ++k)
            retraces = retraces && DistanceToLine(fine[k], before) <= retraceWithin;
        turns.push_back({double(i) / double(fine.size() - 1), retraces});
    }
    return turns;
}

// The first place where the fitted line turns sharply back unlike the authored stroke: where
// the authored stroke turns nowhere near as far along, or where, in the stroke's second half,
// the fitted line goes back over its own way and the authored one turns off it (a hook at the
// end that the font does not draw; earlier on, a font may draw a loop so narrow that its ridge
// runs back over itself, as あ's). Nothing when every turn is the authored stroke's own (the
// fold of そ, the hook of い, which the font may draw sharper than authored).
std::optional<double> TurnUnlikeAuthored(const Polyline& guide, const Polyline& authored) {
    // An authored fold that comes back close by its way in is drawn as a retrace by many fonts.
    std::vector<Turn> authoredTurns = TurnsBack(authored, -0.3, 12);
    for (Turn t : TurnsBack(guide, -0.7, 5)) {
        bool matched = false;
        for (Turn a : authoredTurns)
            matched = matched ||
                      (std::fabs(a.at - t.at) <= 0.2 && (a.retraces || !t.retraces || t.at < 0.5));
        if (!matched) return t.at;
    }
    return std::nullopt;
}

// A fitted line that loops where the authored stroke neither loops nor turns made a detour
// through a neighbour's ink; at an authored turn, a knot is the font's sharper corner.
bool LoopsUnlikeAuthored(const Polyline& guide, const Polyline& authored) {
    std::optional<double> loop = LoopAt(guide, kMinDetour);
    if (!loop || LoopAt(authored, 0)) return false;
    for (Turn a : TurnsBack(authored, -0.3, 12))
        if (std::fabs(a.at - *loop) <= 0.2) return false;
    return true;
}

// A fitted line that turns back, late in the stroke, where the authored stroke does not ran past
// the drawn stroke's tip and back along its own ink (the authored line overshoots a tip the
// font draws shorter): it is cut at the turn, so that it ends at the tip. A turn in the first
// half is left for the checks to fail: cutting it would lose the stroke's start.
Polyline CutFolds(Polyline guide, const Polyline& authored, double spacing) {
    for (int pass = 0; pass < 3; ++pass) {
        std::optional<double> turn = TurnUnlikeAuthored(guide, authored);
        if (!turn || *turn < 0.5) break;
        Polyline fine = Resample(guide, 2);
        auto at = fine.begin() + long(std::lround(*turn * double(fine.size() - 1)));
        guide = Resample(Polyline(fine.begin(), at + 1), spacing);
    }
    return guide;
}

void RejectMarksOnOneAnother(HandKana& k, std::size_t baseStrokes) {
    if (k.strokes.size() != baseStrokes + 2) return;
    HandStroke &first = k.strokes[baseStrokes], &second = k.strokes[baseStrokes + 1];
    if (!first.failure.empty() || !second.failure.empty()) return;
    const double l1 = Length(first.points), l2 = Length(second.points);
    auto middle = [](const Polyline& line) { return PointAt(line, Length(line) / 2); };
    Point m1 = middle(first.points), m2 = middle(second.points);
    const double apart = std::hypot(m1.x - m2.x, m1.y - m2.y);
    char why[96];
    if (apart < kMarkPairApartShare * std::min(l1, l2)) {
        std::snprintf(why, sizeof why, "the voicing ticks fitted %.0f apart, onto one another",
                      apart);
        first = HandStroke{{}, why, first.points};
        second = HandStroke{{}, why, second.points};
    } else if (std::max(l1, l2) > kMarkPairLengthRatio * std::min(l1, l2)) {
        std::snprintf(why, sizeof why, "a voicing tick fitted %.2f times as long as the other",
                      std::max(l1, l2) / std::min(l1, l2));
        HandStroke& longer = l1 > l2 ? first : second;
        longer = HandStroke{{}, why, longer.points};
    }
}

// The ridge of the ink (points deeper than both neighbours along some direction), every 2 units,
// in buckets for nearest-point look-ups.
class Ridge {
  public:
    explicit Ridge(const InkField& field) {
        const double step = 2;
        const Point dirs[4] = {{step, 0}, {0, step}, {step, step}, {step, -step}};
        for (double y = -250; y <= 250; y += step)
            for (double x = -250; x <= 250; x += step) {
                Point p{x, y};
                double d = field.Depth(p);
                if (d < 1.5) continue;
                for (Point e : dirs)
                    if (d >= field.Depth({x + e.x, y + e.y}) &&
                        d >= field.Depth({x - e.x, y - e.y})) {
                        Add(p);
                        break;
                    }
            }
    }
    bool Empty() const { return m_count == 0; }
    const std::vector<Point>& All() const { return m_all; }
    // The nearest ridge point within REACH of P; false when there is none.
    bool Nearest(Point p, double reach, Point& out) const {
        int cx = Cell(p.x), cy = Cell(p.y), span = int(std::ceil(reach / kCell));
        double best = reach * reach;
        bool found = false;
        for (int y = std::max(0, cy - span); y <= std::min(kCells - 1, cy + span); ++y)
            for (int x = std::max(0, cx - span); x <= std::min(kCells - 1, cx + span); ++x)
                for (Point q : m_cells[std::size_t(y) * kCells + x]) {
                    double d = (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
                    if (d < best) best = d, out = q, found = true;
                }
        return found;
    }

  private:
    static constexpr double kCell = 10;
    static constexpr int kCells = 52;
    static int Cell(double v) { return std::clamp(int((v + 260) / kCell), 0, kCells - 1); }
    void Add(Point p) {
        m_cells[std::size_t(Cell(p.y)) * kCells + Cell(p.x)].push_back(p);
        m_all.push_back(p);
        ++m_count;
    }
    std::vector<std::vector<Point>> m_cells = std::vector<std::vector<Point>>(kCells * kCells);
    std::vector<Point> m_all;
    int m_count = 0;
};

struct Affine {
    double a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;  // x' = a x + b y + c, y' = d x + e y + f
    Point operator()(Point p) const { return {a * p.x + b * p.y + c, d * p.x + e * p.y + f}; }
};

// The similarity (scale, turn, shift) that best moves FROM onto TO, with the scale and the
// turn kept within a hand's range.
Affine BestSimilarity(const std::vector<Point>& from, const std::vector<Point>& to) {
    Affine t;
    if (from.size() < 3) return t;
    Point mf, mt;
    for (std::size_t i = 0; i < from.size(); ++i) {
        mf = {mf.x + from[i].x, mf.y + from[i].y};
        mt = {mt.x + to[i].x, mt.y + to[i].y};
    }
    double n = double(from.size());
    mf = {mf.x / n, mf.y / n};
    mt = {mt.x / n, mt.y / n};
    double sxx = 0, sxy = 0, var = 0;
    for (std::size_t i = 0; i < from.size(); ++i) {
        Point p{from[i].x - mf.x, from[i].y - mf.y}, q{to[i].x - mt.x, to[i].y - mt.y};
        sxx += p.x * q.x + p.y * q.y;
        sxy += p.x * q.y - p.y * q.x;
        var += p.x * p.x + p.y * p.y;
    }
    if (var <= 1e-9) return t;
    double angle = std::clamp(std::atan2(sxy, sxx), -0.35, 0.35);
    double scale = std::clamp(std::hypot(sxx, sxy) / var, 0.75, 1.33);
    double cs = scale * std::cos(angle), sn = scale * std::sin(angle);
    t = {cs, -sn, 0, sn, cs, 0};
    Point moved = t(mf);
    t.c = mt.x - moved.x;
    t.f = mt.y - moved.y;
    return t;
}

// The affine map that best moves FROM onto TO (least squares); the identity when the points do
// not determine one.
Affine BestAffine(const std::vector<Point>& from, const std::vector<Point>& to) {
    // Normal equations of [x y 1] * (a b c) = x', shared by both rows.
    double m[3][3] = {}, rx[3] = {}, ry[3] = {};
    for (std::size_t i = 0; i < from.size(); ++i) {
        double v[3] = {from[i].x, from[i].y, 1};
        for (int r = 0; r < 3; ++r) {
            for (int k = 0; k < 3; ++k) m[r][k] += v[r] * v[k];
            rx[r] += v[r] * to[i].x;
            ry[r] += v[r] * to[i].y;
        }
    }
    auto det3 = [](double q[3][3]) {
        return q[0][0] * (q[1][1] * q[2][2] - q[1][2] * q[2][1]) -
               q[0][1] * (q[1][0] * q[2][2] - q[1][2] * q[2][0]) +
               q[0][2] * (q[1][0] * q[2][1] - q[1][1] * q[2][0]);
    };
    double det = det3(m);
    if (std::fabs(det) < 1e-6) return {};
    auto solve = [&](const double r[3], double out[3]) {
        for (int col = 0; col < 3; ++col) {
            double q[3][3];
            for (int i = 0; i < 3; ++i)
                for (int k = 0; k < 3; ++k) q[i][k] = k == col ? r[i] : m[i][k];
            out[col] = det3(q) / det;
        }
    };
    double px[3], py[3];
    solve(rx, px);
    solve(ry, py);
    return {px[0], px[1], px[2], py[0], py[1], py[2]};
}

void Apply(const Affine& t, Polyline& line) {
    for (Point& p : line) p = t(p);
}

// Moves the authored strokes onto the glyph before the ridge fit, which only looks a little way
// across each stroke: first the whole kana by one affine map (stroke points and ridge points
// pulled towards each other), then each stroke by its own similarity towards the ridge.
void AlignToInk(std::vector<Polyline>& strokes, const Ridge& ridge) {
    if (ridge.Empty()) return;
    for (int pass = 0; pass < 12; ++pass) {
        std::vector<Point> from, to;
        std::vector<Point> points;
        for (const Polyline& s : strokes)
            for (Point p : Resample(s, 4)) points.push_back(p);
        for (Point p : points)
            if (Point q; ridge.Nearest(p, 60, q)) from.push_back(p), to.push_back(q);
        // Ridge towards the strokes: unfollowed ink pulls the nearest stroke to it.
        for (std::size_t i = 0; i < ridge.All().size(); i += 2) {
            Point r = ridge.All()[i], best;
            double bestD = 60 * 60;
            for (Point p : points)
                if (double d = (p.x - r.x) * (p.x - r.x) + (p.y - r.y) * (p.y - r.y); d < bestD)
                    bestD = d, best = p;
            if (bestD < 60 * 60) from.push_back(best), to.push_back(r);
        }
        Affine t = BestAffine(from, to);
        for (Polyline& s : strokes) Apply(t, s);
    }
    for (Polyline& s : strokes)
        for (int pass = 0; pass < 8; ++pass) {
            std::vector<Point> from, to;
            for (Point p : Resample(s, 3))
                if (Point q; ridge.Nearest(p, 30, q)) from.push_back(p), to.push_back(q);
            Apply(BestSimilarity(from, to), s);
        }
}

Point Middle(const Polyline& line) {
    return PointAt(line, Length(line) / 2);
}

// The diagonal of the line's bounding box.
double Extent(const Polyline& line) {
    Box b = Bounds({line});
    return b.Empty() ? 0 : std::hypot(b.x1 - b.x0, b.y1 - b.y0);
}

// The fitted line as a hand's stroke (cut where it ran past a tip and back), or why it is none:
// it has left the ink, come out much shorter or longer than authored (it stopped on a gap or
// ran off along other ink), huddles in a part of the stroke's span, or turns back or loops
// where the authored stroke does not.
HandStroke Checked(const Polyline& fitted, const Polyline& authored, const InkField& on) {
    const Polyline guide = CutFolds(fitted, authored, FitSettings().spacing);
    double share = OnInkShare(guide, on);
    double ratio = Length(guide) / std::max(1.0, Length(authored));
    char why[96] = "";
    if (share < kMinOnInk)
        std::snprintf(why, sizeof why, "only %.0f%% of the fitted line on the ink", share * 100);
    else if (ratio < kMinLengthRatio || ratio > kMaxLengthRatio)
        std::snprintf(why, sizeof why, "fitted %.2f times the authored length", ratio);
    else if (double spans = Extent(guide) / std::max(1.0, Extent(authored)); spans < kMinExtent)
        std::snprintf(why, sizeof why, "the fitted line spans %.0f%% of the stroke's extent",
                      spans * 100);
    else if (TurnUnlikeAuthored(guide, authored))
        std::snprintf(why, sizeof why, "the fitted line turns back where the stroke does not");
    else if (LoopsUnlikeAuthored(guide, authored))
        std::snprintf(why, sizeof why, "the fitted line loops where the stroke does not");
    if (why[0]) return {{}, why, guide};
    return {guide, "", {}};
}

// A stroke of the kana fitted from where it was aligned, with its authored line.
struct FittedNeighbour {
    const Polyline& fitted;
    const Polyline& authored;
};

// The way the line goes over its first (FRONT) or last fifth, as a unit vector.
Point EndWay(const Polyline& line, bool front) {
    const double total = Length(line), part = total / 5;
    Point a = PointAt(line, front ? 0 : total - part), b = PointAt(line, front ? part : total);
    double n = std::hypot(b.x - a.x, b.y - a.y);
    return n > 0 ? Point{(b.x - a.x) / n, (b.y - a.y) / n} : Point{};
}

// Whether a fit from a moved start has settled partly on a neighbour instead of its own stroke:
// it sets off another way than the authored stroke (it begins on a crossing stroke; its end may
// differ, where a font adds or leaves out a hook), it runs along the neighbour's line, or one of
// its ends lies on the neighbour's line where the authored stroke's end does not meet the authored
// neighbour.
bool CaughtOnNeighbour(const Polyline& fit, const Polyline& authored,
                       const std::vector<FittedNeighbour>& neighbours) {
    Point f = EndWay(fit, true), a = EndWay(authored, true);
    if (f.x * a.x + f.y * a.y < 0.7) return true;
    for (const FittedNeighbour& n : neighbours) {
        if (ShareAlong(fit, n.fitted) > kMaxAlongOther ||
            ShareAlong(n.fitted, fit) > kMaxAlongOther)
            return true;
        for (bool front : {true, false}) {
            Point end = front ? fit.front() : fit.back();
            Point authoredEnd = front ? authored.front() : authored.back();
            if (DistanceToLine(end, n.fitted) <= 10 && DistanceToLine(authoredEnd, n.authored) > 20)
                return true;
        }
    }
    return false;
}

// A stroke whose fit from its aligned place failed is fitted again from a few starts nearby
// (shifted up to 16 units, scaled 0.85 to 1.2 about its middle), as a hand's stroke may sit a
// little off where the whole kana's alignment put it; of the fits that pass every check and are
// not caught on a neighbour, the one with the most of it on the ink and its length nearest the
// authored one is kept.
std::optional<HandStroke> FitFromNearbyStarts(const Polyline& start, const Polyline& authored,
                                              const InkField& field, const FitSettings& fit,
                                              const std::vector<FittedNeighbour>& neighbours) {
    const Point middle = Middle(start);
    std::optional<HandStroke> best;
    double bestScore = std::numeric_limits<double>::lowest();
    for (double scale : {0.85, 1.0, 1.2})
        for (double dx : {-16.0, 0.0, 16.0})
            for (double dy : {-16.0, 0.0, 16.0}) {
                if (scale == 1.0 && dx == 0 && dy == 0) continue;
                Polyline moved;
                for (Point p : start)
                    moved.push_back({middle.x + (p.x - middle.x) * scale + dx,
                                     middle.y + (p.y - middle.y) * scale + dy});
                HandStroke h = Checked(FitToRidge(moved, field, fit), authored, field);
                if (!h.failure.empty() || CaughtOnNeighbour(h.points, authored, neighbours))
                    continue;
                double score =
                    OnInkShare(h.points, field) -
                    std::fabs(std::log(Length(h.points) / std::max(1.0, Length(authored))));
                if (score > bestScore) bestScore = score, best = h;
            }
    return best;
}

// The pieces of the glyph's ink that are the voicing mark: those lying mostly in the ink the
// voiced glyph has and its base lacks. A font that draws a voiced kana's body a little
// differently from its base shows some of the body there too, but joined to the body, so
// that such a piece lies mostly outside the mark.
std::vector<InkPiece> MarkPieces(const GrayImage& ink, const GrayImage& markInk) {
    std::vector<InkPiece> pieces;
    for (InkPiece& piece : FindInkPieces(ink, 60)) {
        std::size_t inMark = 0;
        for (int i : piece.pixels) inMark += markInk.pixels[std::size_t(i)] >= 0.5f;
        if (2 * inMark > piece.pixels.size()) pieces.push_back(std::move(piece));
    }
    return pieces;
}

// The glyph's ink without the pieces that are its voicing mark, so that the body's strokes are
// neither pulled towards the mark nor fitted onto it.
GrayImage WithoutPieces(GrayImage ink, const std::vector<InkPiece>& pieces) {
    for (const InkPiece& piece : pieces)
        for (int i : piece.pixels) ink.pixels[std::size_t(i)] = 0;
    return ink;
}

// The voicing mark's strokes, each fitted to its own piece of the mark's ink: the dakuten's
// ticks to the two pieces, in the order the authored ticks lie in, each starting from its
// piece's long axis pointing the authored way; the handakuten's ring to its piece, starting
// from the authored ring laid over the piece's box. Nothing when the ink does not come in one
// clear piece per stroke (ticks that touch): the mark is then fitted as a whole.
std::optional<std::vector<HandStroke>> FitMarkPieceByPiece(const std::vector<Polyline>& authored,
                                                           const GrayImage& ink,
                                                           std::vector<InkPiece> pieces,
                                                           const FitSettings& fit) {
    const std::size_t count = authored.size();
    // Two ticks that touch make one piece with a waist between them.
    if (count == 2 && pieces.size() == 1) {
        Point m1 = Middle(authored[0]), m2 = Middle(authored[1]);
        auto split = SplitAtWaist(pieces[0], ink.width, {m2.x - m1.x, m2.y - m1.y});
        if (!split) return std::nullopt;
        pieces = {split->first, split->second};
    }
    if (count == 0 || pieces.size() < count) return std::nullopt;
    // A further piece nearly as large as the smallest chosen one leaves it open which is which.
    if (pieces.size() > count && 3 * pieces[count].pixels.size() > pieces[count - 1].pixels.size())
        return std::nullopt;
    pieces.resize(count);
    if (count == 2) {
        Point m1 = Middle(authored[0]), m2 = Middle(authored[1]);
        Point apart{pieces[1].centre.x - pieces[0].centre.x,
                    pieces[1].centre.y - pieces[0].centre.y};
        if (apart.x * (m2.x - m1.x) + apart.y * (m2.y - m1.y) < 0) std::swap(pieces[0], pieces[1]);
    }
    std::vector<HandStroke> strokes;
    for (std::size_t i = 0; i < count; ++i) {
        const Polyline& a = authored[i];
        InkField field(PieceInk(ink, pieces[i]));
        Polyline start;
        if (count == 2) {
            start = LongAxis(pieces[i], ink.width,
                             {a.back().x - a.front().x, a.back().y - a.front().y});
        } else {
            Box from = Bounds({a});
            auto [lo, hi] = PieceBounds(pieces[i], ink.width);
            double sx = (hi.x - lo.x) / std::max(1.0, from.x1 - from.x0);
            double sy = (hi.y - lo.y) / std::max(1.0, from.y1 - from.y0);
            for (Point p : a)
                start.push_back({lo.x + (p.x - from.x0) * sx, lo.y + (p.y - from.y0) * sy});
        }
        strokes.push_back(Checked(FitToRidge(start, field, fit), a, field));
    }
    return strokes;
}

}  // namespace

std::vector<Polyline> BoxFittedFont::Mapped(const std::string& glyph,
                                            const std::string& frameOf) const {
    const GlyphPlacement identity{1, 0, 0};
    Box from = Bounds(m_font.Outline(frameOf, identity));
    Box to = Bounds(m_reference.Outline(frameOf));
    std::vector<Polyline> outline = m_font.Outline(glyph, identity);
    if (from.Empty() || to.Empty() || from.x1 <= from.x0 || from.y1 <= from.y0) return {};
    double sx = (to.x1 - to.x0) / (from.x1 - from.x0), sy = (to.y1 - to.y0) / (from.y1 - from.y0);
    for (Polyline& poly : outline)
        for (Point& p : poly) p = {to.x0 + (p.x - from.x0) * sx, to.y0 + (p.y - from.y0) * sy};
    return outline;
}

std::vector<Polyline> BoxFittedFont::Outline(const std::string& kana) const {
    return Mapped(kana, kana);
}

std::vector<Polyline> BoxFittedFont::BaseWithin(const std::string& base,
                                                const std::string& voiced) const {
    return Mapped(base, voiced);
}

std::vector<HandKana> FitHand(const StrokeSources& sources, const GlyphSource& glyphs) {
    KanaComposer composer(sources, glyphs);
    std::vector<std::string> errors;
    std::map<std::string, KanaStrokes> composed;
    for (KanaStrokes& k : composer.ComposeAll(errors)) composed[k.file] = std::move(k);
    auto errorOf = [&](const std::string& file) {
        for (const std::string& e : errors)
            if (e.compare(0, file.size() + 1, file + ":") == 0) return e.substr(file.size() + 2);
        return std::string("not composed");
    };
    const int kFitRaster = 1000;
    FitSettings fit;
    std::vector<HandKana> hand;
    for (int set : {0, 1, 3, 4})
        for (const KanaEntry& entry : KanaSetEntries(set)) {
            HandKana k{entry.fileName, KanaOfLabel(entry.label, false), {}};
            auto it = composed.find(entry.fileName);
            std::vector<Polyline> outline = glyphs.Outline(k.kana);
            if (it == composed.end() || outline.empty()) {
                std::string why = outline.empty() ? "the font has no glyph" : errorOf(k.file);
                k.strokes.assign(std::size_t(std::max(entry.strokes, 0)), HandStroke{{}, why, {}});
                hand.push_back(k);
                continue;
            }
            GrayImage ink = RenderInk(outline, kFitRaster);
            // A voiced kana's body is fitted to the glyph without its mark, and the mark's
            // strokes to the mark's own ink, so that neither settles on the other.
            std::size_t baseStrokes = it->second.strokes.size();
            std::optional<GrayImage> markInk;
            std::vector<InkPiece> markPieces;
            if (auto base = sources.kana.find(it->second.base); base != sources.kana.end()) {
                baseStrokes = base->second.strokes.size();
                markInk = MarkInk(outline, glyphs.BaseWithin(base->second.kana, k.kana),
                                  glyphs.MarkUpperRight());
                markPieces = MarkPieces(ink, *markInk);
            }
            const InkField field(WithoutPieces(ink, markPieces));
            std::vector<Polyline> authored, body, mark;
            for (std::size_t i = 0; i < it->second.strokes.size(); ++i) {
                authored.push_back(SmoothCurve(it->second.strokes[i], 2.0));
                (i < baseStrokes ? body : mark).push_back(authored.back());
            }
            AlignToInk(body, Ridge(field));
            for (std::size_t i = 0; i < baseStrokes; ++i)
                k.strokes.push_back(Checked(FitToRidge(body[i], field, fit), authored[i], field));
            const std::vector<HandStroke> aligned = k.strokes;
            for (std::size_t i = 0; i < baseStrokes; ++i) {
                if (aligned[i].failure.empty()) continue;
                std::vector<FittedNeighbour> neighbours;
                for (std::size_t j = 0; j < baseStrokes; ++j)
                    if (j != i && aligned[j].failure.empty())
                        neighbours.push_back({aligned[j].points, authored[j]});
                if (auto retried =
                        FitFromNearbyStarts(body[i], authored[i], field, fit, neighbours))
                    k.strokes[i] = *retried;
            }
            if (markInk) {
                std::vector<Polyline> authoredMark(authored.begin() + long(baseStrokes),
                                                   authored.end());
                auto pieceByPiece = FitMarkPieceByPiece(authoredMark, ink, markPieces, fit);
                if (pieceByPiece) {
                    k.strokes.insert(k.strokes.end(), pieceByPiece->begin(), pieceByPiece->end());
                } else {
                    const InkField markField(*markInk);
                    AlignToInk(mark, Ridge(markField));
                    for (std::size_t i = 0; i < mark.size(); ++i)
                        k.strokes.push_back(Checked(FitToRidge(mark[i], markField, fit),
                                                    authoredMark[i], markField));
                }
            }
            RejectMarksOnOneAnother(k, baseStrokes);
            RejectStrokesOnAnothersInk(k);
            hand.push_back(k);
        }
    return hand;
}

std::string HandText(const std::string& name, const std::vector<HandKana>& hand) {
    std::string text = "# The hand " + name +
                       ": our centrelines fitted to another font, scaled onto the textbook "
                       "glyphs by their bounding boxes.\n";
    char number[48];
    for (const HandKana& k : hand) {
        text += "kana " + k.file + " " + k.kana + "\n";
        for (const HandStroke& s : k.strokes) {
            if (!s.failure.empty()) {
                text += "  unfitted " + s.failure + "\n";
                continue;
            }
            text += "  stroke";
            for (Point p : s.points) {
                std::snprintf(number, sizeof number, " %.1f,%.1f", p.x, p.y);
                text += number;
            }
            text += "\n";
        }
    }
    return text;
}

}  // namespace strokes
