#include "handwriting/MemoryJudge.h"

#include <algorithm>
#include <cmath>

#include "handwriting/PathGeometry.h"

namespace memory {
namespace {

using eng::Vec2;
constexpr float kPi = 3.14159265f;

using path_geometry::Distance;

float LengthOf(const Path& p) {
    return path_geometry::Length(p);
}

Vec2 Centroid(const Path& p) {
    Vec2 sum{};
    for (Vec2 q : p) sum = sum + q;
    return sum * (1.f / kPoints);
}

// The path moved to its centroid and scaled by FACTOR.
Path Centred(const Path& p, float factor) {
    const Vec2 c = Centroid(p);
    Path out;
    for (int i = 0; i < kPoints; ++i) out[i] = (p[i] - c) * factor;
    return out;
}

Path Unit(const Path& p) {
    const float length = LengthOf(p);
    return Centred(p, length > 0 ? 1 / length : 1);
}

float MeanDistance(const Path& a, const Path& b) {
    float sum = 0;
    for (int i = 0; i < kPoints; ++i) sum += Distance(a[i], b[i]);
    return sum / kPoints;
}

// The best monotone pairing of the two paths' points, walked together: each cell is STEP of the
// best way into it and the distance of its two points.
template <class Step>
float Pairing(const Path& a, const Path& b, Step step) {
    std::array<float, kPoints> prev{}, row{};
    for (int i = 0; i < kPoints; ++i) {
        for (int j = 0; j < kPoints; ++j) {
            const float d = Distance(a[i], b[j]);
            if (i == 0 && j == 0)
                row[j] = d;
            else if (i == 0)
                row[j] = step(row[j - 1], d);
            else if (j == 0)
                row[j] = step(prev[j], d);
            else
                row[j] = step(std::min({prev[j], prev[j - 1], row[j - 1]}), d);
        }
        prev = row;
    }
    return prev[kPoints - 1];
}

// Dynamic time warping: the mean distance along the best pairing, so that a stroke drawn faster
// in one part than the guide still matches it.
float Warped(const Path& a, const Path& b) {
    return Pairing(a, b, [](float best, float d) { return best + d; }) / (2 * kPoints);
}

// The discrete Fréchet distance: how far apart the two paths are at worst, walked together.
float Frechet(const Path& a, const Path& b) {
    return Pairing(a, b, [](float best, float d) { return std::max(best, d); });
}

float ChordGap(Vec2 da, Vec2 db) {
    const float na = std::hypot(da.x, da.y), nb = std::hypot(db.x, db.y);
    if (na <= 0 || nb <= 0) return 0;
    const float cosine = std::clamp((da.x * db.x + da.y * db.y) / (na * nb), -1.f, 1.f);
    return std::acos(cosine) / kPi;
}

// How differently the two paths run, 0 (alike) to 1 (opposite): the angles between their
// chords over each third and from start to end, over pi. A chord too short to have a
// direction a hand keeps (a circle's ends, a wobbling tick's thirds) counts for less.
float DirectionGap(const Path& a, const Path& b) {
    constexpr int kThird = (kPoints - 1) / 3;
    const int from[] = {0, 0, kThird, 2 * kThird};
    const int to[] = {kPoints - 1, kThird, 2 * kThird, kPoints - 1};
    float gap = 0, weight = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2 da = a[to[i]] - a[from[i]], db = b[to[i]] - b[from[i]];
        const float w =
            std::min(1.f, std::min(std::hypot(da.x, da.y), std::hypot(db.x, db.y)) / 30);
        gap += w * ChordGap(da, db);
        weight += w;
    }
    return weight > 0 ? gap / weight : 0;
}

// Shape is judged against the larger of the stroke's length and this: the wobble of a hand is
// about the same in a voicing tick as in a long stroke.
constexpr float kShortest = 70;
// A stroke shorter than this is a tap or a slip, not a stroke.
constexpr float kTooShort = 10;

Path Apply(const Placement& placement, const Path& p) {
    Path out;
    for (int i = 0; i < kPoints; ++i) out[i] = placement.Apply(p[i]);
    return out;
}

// The shape terms shared by first and later strokes: W against the expected path P, both
// centred and P brought to W's length.
struct ShapeTerms {
    float warped, mean, frechet, ends, direction, unitMean;
};
// A stroke's extent: the diagonal of its bounding box.
float Extent(const Path& p) {
    Vec2 lo = p[0], hi = p[0];
    for (Vec2 q : p) {
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    return std::hypot(hi.x - lo.x, hi.y - lo.y);
}

ShapeTerms CompareShapes(const Path& w, float lengthW, const Path& p, float lengthP) {
    const float norm = std::max(Extent(w), kShortest);
    const Path ws = Centred(w, 1), ps = Centred(p, lengthP > 0 ? lengthW / lengthP : 1);
    ShapeTerms s{};
    s.warped = Warped(ws, ps) / norm;
    s.mean = MeanDistance(ws, ps) / norm;
    s.frechet = Frechet(ws, ps) / norm;
    s.ends = (Distance(ws[0], ps[0]) + Distance(ws[kPoints - 1], ps[kPoints - 1])) / (2 * norm);
    s.direction = DirectionGap(ws, ps);
    s.unitMean = s.mean * norm / std::max(lengthW, 1.f);
    return s;
}

}  // namespace

Path ResamplePath(const Line& line) {
    Path out{};
    if (line.empty()) return out;
    float total = 0;
    for (std::size_t i = 1; i < line.size(); ++i) total += Distance(line[i - 1], line[i]);
    if (total <= 0) {
        out.fill(line.front());
        return out;
    }
    const float step = total / (kPoints - 1);
    std::size_t segment = 1;
    float before = 0;  // the length of the line before SEGMENT
    for (int k = 0; k < kPoints; ++k) {
        const float at = std::min(k * step, total);
        while (segment + 1 < line.size() &&
               before + Distance(line[segment - 1], line[segment]) < at) {
            before += Distance(line[segment - 1], line[segment]);
            ++segment;
        }
        if (line.size() == 1) {
            out[k] = line.front();
            continue;
        }
        const Vec2 a = line[segment - 1], b = line[segment];
        const float seg = Distance(a, b);
        out[k] = seg > 0 ? a + (b - a) * std::clamp((at - before) / seg, 0.f, 1.f) : a;
    }
    out[kPoints - 1] = line.back();
    return out;
}

float Placement::Scale() const {
    return std::sqrt(std::fabs(a * d - b * c));
}

void ShapePool::Add(const StrokeTemplate& t) {
    for (const TemplateStroke& s : t.strokes)
        if (s.guide.size() >= 2) m_shapes.push_back(Unit(ResamplePath(s.guide)));
}

float ShapePool::Nearest(const Path& unitPath) const {
    float best = 1e9f;
    for (const Path& shape : m_shapes) best = std::min(best, MeanDistance(unitPath, shape));
    return best;
}

MemoryJudge::MemoryJudge(const StrokeTemplate& t, const ShapePool* pool, Thresholds thresholds,
                         float box)
    : m_pool(pool), m_thresholds(thresholds), m_box(box) {
    m_lo = {1e9f, 1e9f};
    m_hi = {-1e9f, -1e9f};
    for (const TemplateStroke& s : t.strokes) {
        Line guide = s.guide;
        if (guide.empty()) guide = {s.start.Centre(), s.end.Centre()};
        m_guides.push_back(ResamplePath(guide));
        m_lengths.push_back(LengthOf(m_guides.back()));
        for (Vec2 p : guide) {
            m_lo = {std::min(m_lo.x, p.x), std::min(m_lo.y, p.y)};
            m_hi = {std::max(m_hi.x, p.x), std::max(m_hi.y, p.y)};
        }
    }
    const std::size_t n = m_guides.size();
    const float size = n ? std::max(m_hi.x - m_lo.x, m_hi.y - m_lo.y) : 1;
    m_kinds.assign(n, StrokeKind::kLater);
    if (n) m_kinds[0] = StrokeKind::kFirst;
    // A voicing mark is written last, small and high on the right: two short ticks side by
    // side, or a small circle whose ends meet.
    auto small = [&](std::size_t i, float share) { return m_lengths[i] < share * size; };
    auto high = [&](std::size_t i) {
        const Vec2 c = Centroid(m_guides[i]);
        return c.x > m_lo.x + 0.6f * (m_hi.x - m_lo.x) && c.y > m_lo.y + 0.6f * (m_hi.y - m_lo.y);
    };
    auto closed = [&](std::size_t i) {
        return Distance(m_guides[i].front(), m_guides[i].back()) < 0.3f * m_lengths[i];
    };
    if (n >= 2 && small(n - 1, 0.7f) && high(n - 1) && closed(n - 1)) {
        m_kinds[n - 1] = StrokeKind::kCircle;
    } else if (n >= 3 && small(n - 1, 0.27f) && small(n - 2, 0.27f) && high(n - 1) && high(n - 2) &&
               Distance(Centroid(m_guides[n - 1]), Centroid(m_guides[n - 2])) < 0.2f * size) {
        m_kinds[n - 2] = StrokeKind::kTick1;
        m_kinds[n - 1] = StrokeKind::kTick2;
    }
    // Guides of the same shape and size (a stroke and the same stroke written lower) cannot be
    // told apart before anything places the kana.
    m_alike.assign(n, std::vector<bool>(n, false));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            m_alike[i][j] =
                i != j && MeanDistance(Unit(m_guides[i]), Unit(m_guides[j])) < 0.08f &&
                std::fabs(std::log(std::max(m_lengths[i], 1.f) / std::max(m_lengths[j], 1.f))) <
                    0.3f;
    Reset();
}

void MemoryJudge::Reset() {
    m_written.assign(m_guides.size(), false);
    m_accepted.clear();
    m_placement = {};
}

int MemoryJudge::Current() const {
    for (std::size_t i = 0; i < m_written.size(); ++i)
        if (!m_written[i]) return int(i);
    return -1;
}

int MemoryJudge::WrittenCount() const {
    return int(std::count(m_written.begin(), m_written.end(), true));
}

bool MemoryJudge::Interchangeable(int a, int b) const {
    const StrokeKind ka = m_kinds[std::size_t(a)], kb = m_kinds[std::size_t(b)];
    const bool ticks = (ka == StrokeKind::kTick1 && kb == StrokeKind::kTick2) ||
                       (ka == StrokeKind::kTick2 && kb == StrokeKind::kTick1);
    return ticks || (m_accepted.empty() && m_alike[std::size_t(a)][std::size_t(b)]);
}

MemoryJudge::Scored MemoryJudge::ScoreFirst(int stroke, const Path& w, float length) const {
    const Path& g = m_guides[std::size_t(stroke)];
    const float guideLength = m_lengths[std::size_t(stroke)];
    const ShapeTerms s = CompareShapes(w, length, g, guideLength);
    // The learner's size: most likely a little under ours, seldom under two thirds of it or over
    // a fifth more.
    const float scale = guideLength > 0 ? length / guideLength : 1;
    const float sizeGap =
        std::max(0.f, std::fabs(std::log(std::max(scale, 1e-3f)) + 0.05f) - 0.25f) / 0.15f;
    const float size = 0.5f * sizeGap * sizeGap;
    // The whole kana placed by this stroke at that size must still fit the box.
    const Vec2 shift = Centroid(w) - Centroid(g) * scale;
    const Vec2 lo = m_lo * scale + shift, hi = m_hi * scale + shift;
    const float slack = 0.15f * m_box;
    const float over = std::max(0.f, -m_box - slack - lo.x) + std::max(0.f, -m_box - slack - lo.y) +
                       std::max(0.f, hi.x - m_box - slack) + std::max(0.f, hi.y - m_box - slack);
    const float outside = over / (0.25f * m_box);
    const float shape = 4 * s.warped + 2 * s.mean + 1.5f * s.frechet + s.ends;
    return {shape + 4 * s.direction + size + outside, s.unitMean, s.mean};
}

// Where stroke STROKE's centre is expected for a written centre AT. The two voicing ticks are
// only a matter of place, so a tick may lie anywhere from one of ours to the other; once one is
// written, the other lies a tick's step from it, on either side.
Vec2 MemoryJudge::ExpectedCentre(int stroke, Vec2 at) const {
    const StrokeKind kind = m_kinds[std::size_t(stroke)];
    const Vec2 own = m_placement.Apply(Centroid(m_guides[std::size_t(stroke)]));
    if (kind != StrokeKind::kTick1 && kind != StrokeKind::kTick2) return own;
    const int partner = kind == StrokeKind::kTick1 ? stroke + 1 : stroke - 1;
    const Vec2 other = m_placement.Apply(Centroid(m_guides[std::size_t(partner)]));
    if (!m_written[std::size_t(partner)]) {
        const Vec2 d = other - own;
        const float len2 = d.x * d.x + d.y * d.y;
        const float t =
            len2 > 0 ? std::clamp(((at.x - own.x) * d.x + (at.y - own.y) * d.y) / len2, 0.f, 1.f)
                     : 0;
        return own + d * t;
    }
    for (const auto& [index, written] : m_accepted) {
        if (index != partner) continue;
        const Vec2 step = own - other, from = Centroid(written);
        const Vec2 after = from + step, before = from - step;
        return Distance(at, after) <= Distance(at, before) ? after : before;
    }
    return own;
}

MemoryJudge::Scored MemoryJudge::ScoreLater(int stroke, const Path& w, float length) const {
    const Path p = Apply(m_placement, m_guides[std::size_t(stroke)]);
    const float expectedLength = LengthOf(p);
    const ShapeTerms s = CompareShapes(w, length, p, expectedLength);
    // The placement is surest near the strokes that made it: the farther this guide lies from
    // them, the more a turn or scale slightly off moves it.
    Vec2 made{};
    for (const auto& [index, written] : m_accepted)
        made = made + Centroid(m_guides[std::size_t(index)]);
    made = made * (1.f / float(m_accepted.size()));
    const float reach =
        Distance(Centroid(m_guides[std::size_t(stroke)]), made) * m_placement.Scale();
    const float spread = 0.12f * m_box + 0.25f * reach;
    const float position = Distance(Centroid(w), ExpectedCentre(stroke, Centroid(w))) / spread;
    const float size = std::fabs(std::log(std::max(length, 1.f) / std::max(expectedLength, 1.f)));
    const float shape = 4 * s.warped + 2 * s.mean;
    return {shape + 4 * s.direction + 1.5f * size + position, s.unitMean, s.mean};
}

Verdict MemoryJudge::Assess(const Line& points) const {
    Verdict v;
    const int current = Current();
    if (current < 0) return v;
    v.stroke = current;
    const Path w = ResamplePath(points);
    const float length = LengthOf(w);
    if (points.size() < 2 || length < kTooShort) {
        v.outcome = Outcome::kTooShort;
        return v;
    }
    const bool placed = !m_accepted.empty();
    int own = current;
    Scored ownScore;
    float rival = 1e9f;
    for (int j = current; j < StrokeCount(); ++j) {
        if (m_written[std::size_t(j)]) continue;
        const bool ticks = Interchangeable(current, j) &&
                           m_kinds[std::size_t(j)] != StrokeKind::kLater &&
                           m_kinds[std::size_t(j)] != StrokeKind::kFirst;
        // A stroke alike to the current one before anything is placed is no rival: it is the
        // same stroke written elsewhere.
        if (j != current && !ticks && Interchangeable(current, j)) continue;
        const Scored s = placed ? ScoreLater(j, w, length) : ScoreFirst(j, w, length);
        if (j == current || ticks) {
            // The voicing ticks count in either order.
            if (s.score < ownScore.score) {
                ownScore = s;
                own = j;
            }
        } else {
            rival = std::min(rival, s.score);
        }
    }
    v.stroke = own;
    v.score = ownScore.score;
    v.rival = rival < 1e9f ? rival : 0;
    const StrokeKind kind = placed ? m_kinds[std::size_t(own)] : StrokeKind::kFirst;
    const float threshold =
        m_thresholds
            .score[std::size_t(kind == StrokeKind::kFirst && placed ? StrokeKind::kLater : kind)];
    const bool tick = kind == StrokeKind::kTick1 || kind == StrokeKind::kTick2;
    if (ownScore.score > threshold || ownScore.apart > m_thresholds.farthest) {
        v.outcome = Outcome::kUnlike;
    } else if (rival - ownScore.score < (placed ? m_thresholds.margin : m_thresholds.firstMargin)) {
        v.outcome = Outcome::kOtherStroke;
    } else if (m_pool && !m_pool->empty() && !tick &&
               ownScore.shape - m_pool->Nearest(Unit(w)) > m_thresholds.otherKana) {
        v.outcome = Outcome::kOtherKana;
    } else {
        v.outcome = Outcome::kAccepted;
    }
    return v;
}

void MemoryJudge::Commit(const Verdict& verdict, const Line& points) {
    if (!verdict.accepted() || verdict.stroke < 0 || verdict.stroke >= StrokeCount() ||
        m_written[std::size_t(verdict.stroke)])
        return;
    m_written[std::size_t(verdict.stroke)] = true;
    m_accepted.push_back({verdict.stroke, ResamplePath(points)});
    Refit();
}

Verdict MemoryJudge::Judge(const Line& points) {
    Verdict v = Assess(points);
    Commit(v, points);
    return v;
}

void MemoryJudge::Skip() {
    const int current = Current();
    if (current >= 0) m_written[std::size_t(current)] = true;
}

// Least squares over every accepted stroke's points: first the best similarity (scale and turn,
// the turn held within what a hand does), then an affine map pulled towards it, so that a
// learner's wider or taller writing is followed but one stroke cannot skew the whole kana.
void MemoryJudge::Refit() {
    Vec2 cg{}, cw{};
    float count = 0;
    for (const auto& [index, written] : m_accepted) {
        const Path& g = m_guides[std::size_t(index)];
        for (int i = 0; i < kPoints; ++i) {
            cg = cg + g[i];
            cw = cw + written[i];
        }
        count += kPoints;
    }
    cg = cg * (1 / count);
    cw = cw * (1 / count);
    float dot = 0, cross = 0, norm = 0;
    float wgxx = 0, wgxy = 0, wgyx = 0, wgyy = 0, ggxx = 0, ggxy = 0, ggyy = 0;
    for (const auto& [index, written] : m_accepted) {
        const Path& g = m_guides[std::size_t(index)];
        for (int i = 0; i < kPoints; ++i) {
            const Vec2 p = g[i] - cg, q = written[i] - cw;
            dot += p.x * q.x + p.y * q.y;
            cross += p.x * q.y - p.y * q.x;
            norm += p.x * p.x + p.y * p.y;
            wgxx += q.x * p.x;
            wgxy += q.x * p.y;
            wgyx += q.y * p.x;
            wgyy += q.y * p.y;
            ggxx += p.x * p.x;
            ggxy += p.x * p.y;
            ggyy += p.y * p.y;
        }
    }
    Placement next;
    if (norm <= 1e-3f) {
        // A dot: only the shift is known.
        next.t = cw - cg;
        m_placement = next;
        return;
    }
    float scale = std::hypot(dot, cross) / norm;
    const float turnLimit = 12 * kPi / 180;
    const float turn = std::clamp(std::atan2(cross, dot), -turnLimit, turnLimit);
    // One short stroke says little about the size: keep the scale within what fits the box.
    scale = std::clamp(scale, 0.5f, 1.6f);
    const float sa = scale * std::cos(turn), sb = scale * std::sin(turn);
    // A = (Cwg + mu S)(Cgg + mu I)^-1, S the similarity [sa -sb; sb sa].
    const float mu = 0.5f * norm;
    const float m00 = wgxx + mu * sa, m01 = wgxy - mu * sb, m10 = wgyx + mu * sb,
                m11 = wgyy + mu * sa;
    const float n00 = ggxx + mu, n01 = ggxy, n11 = ggyy + mu;
    const float det = n00 * n11 - n01 * n01;
    const float i00 = n11 / det, i01 = -n01 / det, i11 = n00 / det;
    next.a = m00 * i00 + m01 * i01;
    next.c = m00 * i01 + m01 * i11;
    next.b = m10 * i00 + m11 * i01;
    next.d = m10 * i01 + m11 * i11;
    next.t = cw - Vec2{next.a * cg.x + next.c * cg.y, next.b * cg.x + next.d * cg.y};
    m_placement = next;
}

Line MemoryJudge::Expected(int stroke) const {
    Line out;
    if (stroke < 0 || stroke >= StrokeCount()) return out;
    for (Vec2 p : m_guides[std::size_t(stroke)]) out.push_back(m_placement.Apply(p));
    return out;
}

}  // namespace memory
