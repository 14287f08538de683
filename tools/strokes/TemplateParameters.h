#pragma once
// How lenient the stroke templates are: every size that decides whether a learner's stroke
// counts lives here. Units are the writing box's (500 x 500; the font's strokes are about 26
// wide).
//
// A stroke counts when its press lands in the start mark, every point stays inside the region
// until the end mark is reached, and the end mark is reached. Measured here, a reference hand
// scaled onto the font strayed from the nearest stroke middle by 12 units at the median, 45 at
// the 99th percentile and 75 at the 99.9th.
namespace strokes {

// Half the width of a stroke's region around its guide, round at both ends. One far point is
// enough to reject a stroke, and a stroke is 50 to 100 points, so the region has to hold the
// hand's rare points, not its typical ones: at the 99th percentile (45) about one correct
// stroke in ten would fail somewhere, at 72 (just under the 99.9th) hands as loose as the
// reference lose about one stroke in two hundred (the template tests write such hands).
// Wider would not buy much more and starts to accept a stroke of the wrong shape between the
// right end points. Where strokes cross or run side by side (き's two bars lie 75 apart, the
// three bars of ミ 90) a region this wide holds its neighbour too; what turns the neighbour
// away is that it starts outside this stroke's start mark or never reaches its end mark,
// which the tests check for every pair of successive strokes.
inline constexpr double kHalfWidth = 72;

// The start mark: a circle on the guide's first point that the press must land in. The mark
// is drawn on the screen, so this is aiming accuracy, a fingertip (about 4 mm on a phone),
// not drawing accuracy.
inline constexpr double kStartRadius = 40;
// The end mark, which the stroke must pass through: a little larger, because the hand arrives
// with the stroke's accumulated drift.
inline constexpr double kEndRadius = 44;
// Marks on short strokes (dots, the voicing marks) shrink to this share of the stroke's
// length, so that a stroke written backwards does not begin inside the start mark...
inline constexpr double kShortStrokeMarkShare = 0.42;
// ...but never below this, the smallest circle a fingertip still hits.
inline constexpr double kMinMarkRadius = 18;
// The end mark's centre lies this share of its radius back from the guide's end: reaching the
// end of the drawn stroke is enough, overshooting is not needed.
inline constexpr double kEndInsetShare = 0.4;
// A guide that curls back near its own end (the hook of に, the loop of る) would touch the
// end mark early and count as finished there. The end mark shrinks until the first part of
// the guide, this share of its length, stays this far outside it. Touching it late (る's last
// loop) is allowed: skipping a tail is a small fault, a mark too small to hit a big one.
inline constexpr double kEndClearShare = 0.7;
inline constexpr double kEndClearance = 8;

}  // namespace strokes
