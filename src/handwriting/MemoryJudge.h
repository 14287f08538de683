#pragma once
// Judging a kana written from memory. No guide is shown, so the learner writes anywhere in the
// box at their own size and each stroke is judged by its shape when it is lifted. The judge
// keeps one placement of the template onto the learner's writing (scale, turn, a little aspect,
// shift), begun from what fits the box and refined by every accepted stroke; each remaining
// guide is carried through it and the finished stroke is scored against each of them on where
// it lies, its size, its shape and its direction. A stroke counts when its own guide scores
// under its kind's threshold, beats every other remaining stroke by a margin, and its shape is
// not plainly another kana's stroke.
#include <array>
#include <vector>

#include "handwriting/StrokeTemplate.h"

namespace memory {

using Line = std::vector<eng::Vec2>;

// Every stroke, written or guide, is compared as this many points evenly along it.
constexpr int kPoints = 32;
using Path = std::array<eng::Vec2, kPoints>;
Path ResamplePath(const Line& line);

// What a stroke is judged as: its thresholds differ (a first stroke has no placement to lie
// against; voicing ticks are short and a circle has no direction).
enum class StrokeKind { kFirst, kLater, kTick1, kTick2, kCircle };
constexpr int kStrokeKinds = 5;

struct Thresholds {
    // The highest score a stroke's own guide may have, by kind.
    std::array<float, kStrokeKinds> score{4.40f, 3.49f, 3.53f, 4.03f, 1.99f};
    // How much better the own guide must score than any other remaining stroke.
    float margin = 0.35f;
    // The same before anything places the kana, when only shape and size tell strokes apart.
    float firstMargin = 0.05f;
    // How much farther the stroke's shape may lie from its guide than from the nearest stroke
    // of any kana (in shape units, the mean distance over the stroke's length). Not asked of
    // the voicing ticks: hands slant them every way, and many kana have a short stroke alike.
    float otherKana = 0.22f;
    // The farthest a stroke's shape may lie from its guide's at all: the mean distance over
    // the stroke's extent (a short stroke's over a voicing tick's).
    float farthest = 0.28f;
};

// The shapes of every stroke of every kana, for telling a stroke of another kana from a poorly
// written one of this kana. Shared by every judge; built once.
class ShapePool {
  public:
    void Add(const StrokeTemplate& t);
    // The smallest shape distance from PATH (centred and scaled to unit length) to any stroke.
    float Nearest(const Path& unitPath) const;
    bool empty() const { return m_shapes.empty(); }

  private:
    std::vector<Path> m_shapes;
};

// Why a stroke was not accepted, or that it was.
enum class Outcome {
    kAccepted,
    kTooShort,     // a tap or a few points: no shape to judge
    kUnlike,       // its own guide scores over the threshold
    kOtherStroke,  // another remaining stroke fits it as well or better
    kOtherKana,    // its shape is plainly some other kana's stroke
    kFinished,     // every stroke is already written
};

struct Verdict {
    Outcome outcome = Outcome::kFinished;
    int stroke = -1;  // the template stroke it was judged as (the current one when rejected)
    float score = 0;  // its own guide's score
    float rival = 0;  // the best score of any other remaining stroke (0 when none)
    bool accepted() const { return outcome == Outcome::kAccepted; }
};

// A near-similarity map from template units onto the writing: p -> A p + t.
struct Placement {
    float a = 1, b = 0, c = 0, d = 1;  // [a c; b d]
    eng::Vec2 t{};
    eng::Vec2 Apply(eng::Vec2 p) const {
        return {a * p.x + c * p.y + t.x, b * p.x + d * p.y + t.y};
    }
    float Scale() const;  // the mean scale
};

class MemoryJudge {
  public:
    // BOX is the half size of the writing box (the template's units: 250 for the 500 x 500
    // box). POOL may be null: then no stroke is checked against other kana.
    explicit MemoryJudge(const StrokeTemplate& t, const ShapePool* pool = nullptr,
                         Thresholds thresholds = {}, float box = 250);

    // Judges a finished stroke without keeping it.
    Verdict Assess(const Line& points) const;
    // Keeps an accepted stroke: it is written, and the placement is refined by it.
    void Commit(const Verdict& verdict, const Line& points);
    // Assess, and Commit when accepted.
    Verdict Judge(const Line& points);
    // Moves past the current stroke without a written one (it was not written well enough to
    // place the kana by).
    void Skip();
    void Reset();

    bool Finished() const { return Current() < 0; }
    // The first stroke not yet written, -1 when all are.
    int Current() const;
    int StrokeCount() const { return int(m_guides.size()); }
    // Strokes written (or skipped) so far, in whatever order the voicing ticks came.
    int WrittenCount() const;
    StrokeKind KindOf(int stroke) const { return m_kinds[std::size_t(stroke)]; }
    // Stroke STROKE's guide carried through the placement: where the learner's kana would have
    // it (before the first stroke, the template's own place in the box).
    Line Expected(int stroke) const;
    const Placement& placement() const { return m_placement; }
    // Whether guides A and B have the same shape and size, so that only where they lie tells
    // them apart.
    bool Alike(int a, int b) const { return m_alike[std::size_t(a)][std::size_t(b)]; }

  private:
    struct Scored {
        float score = 1e9f;
        float shape = 1e9f;  // the shape part alone, for the other-kana check
        float apart = 1e9f;  // how far the shape lies from the guide's, short strokes eased
    };
    Scored ScoreFirst(int stroke, const Path& w, float length) const;
    Scored ScoreLater(int stroke, const Path& w, float length) const;
    eng::Vec2 ExpectedCentre(int stroke, eng::Vec2 at) const;
    // Stroke B's guide is stroke A's written lower, or the two voicing ticks: candidates that
    // stand in for each other in the contest.
    bool Interchangeable(int a, int b) const;
    void Refit();

    std::vector<Path> m_guides;
    std::vector<float> m_lengths;
    std::vector<StrokeKind> m_kinds;
    std::vector<std::vector<bool>> m_alike;  // [i][j]: i's and j's guides have the same shape
    eng::Vec2 m_lo{}, m_hi{};                // the template's bounding box
    const ShapePool* m_pool;
    Thresholds m_thresholds;
    float m_box;

    std::vector<bool> m_written;
    std::vector<std::pair<int, Path>> m_accepted;  // template stroke, written points
    Placement m_placement;
};

}  // namespace memory
