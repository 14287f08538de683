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
// hand's rare points, not its typical ones: at 72 (just under the reference hand's 99.9th
// percentile) hands that follow the guide lose about one stroke in two hundred, but hands that
// write in their own proportions (other fonts scaled onto the templates: the template tests
// write them) stray farther. Where strokes cross or run side by side (き's two bars lie 75
// apart, the three bars of ミ 90) a region this wide holds its neighbour too; what turns the
// neighbour away is that it starts outside this stroke's start mark or never reaches its end
// mark (the marks are sized for that, below).
inline constexpr double kHalfWidth = 86;

// The start mark: a circle over the first part of the stroke that the press must land in. A
// learner aims at the drawn mark, but writes in their own proportions: measured with other
// hands scaled onto the templates, their starts land 40-65 units from the guide's first point.
// So the mark is as large as the strokes around it allow, up to this (larger, a stroke with a
// long hook written backwards by a hand starts in it, the second stroke of せ, and a hand's loop
// of あ begun on its second stroke counts as that stroke)...
inline constexpr double kStartRadiusMax = 72;
// ...with its centre this share of its radius along the guide: none, for hands start before our
// first point as often as after it (a mark reaching far along the stroke also takes the next
// strokes that hands begin on this one).
inline constexpr double kStartLeadShare = 0.0;
// A start mark that alone turns away the next stroke (it runs through this stroke's end mark)
// is at most this large.
inline constexpr double kGuardedStartRadius = 60;
// Where the strokes around leave no room for a large mark there, a mark this share of its
// radius back from the first point, against the way the stroke sets off, may be larger: hands
// that start before ours press there (ふ's first stroke). It is taken when its radius is at
// least this much larger and the end mark no smaller.
inline constexpr double kLongStartBackShare = 0.4;
inline constexpr double kStartBackGain = 8;
// The writing box, 500 x 500 about the origin: every mark lies wholly inside it, or the box's
// edge would cut it off on the screen (and its part outside could not be touched).
inline constexpr double kBoxHalf = 250;
// The end mark, which the stroke must pass through, up to this size. Its centre lies back from
// the guide's end: reaching the end of the drawn stroke is enough, overshooting is not needed.
inline constexpr double kEndRadiusMax = 76;
inline constexpr double kEndInsetShare = 0.6;
// Long strokes' ends (the tails of の, め, つ, the hook of カ) are where hands part most from
// ours: they stop 110-140 units short of the guide's end, or run on past it. Once both marks
// are chosen, a long stroke's end mark alone grows up to this, as long as every wrong attempt
// still misses it by kWrongMargin and by twice what it grew (hands write the wrong
// strokes a little off ours too).
inline constexpr double kLongEndRadiusMax = 100;
// Then, the same way, its start mark up to this: hands set off 80-130 units from our first
// point on the longest strokes.
inline constexpr double kLongStartRadiusMax = 100;
// A hook or a tail (the flick of い, け, ほ) is where the hand stops short: a turn of more than
// this many degrees within the last stretch of the guide, whose end mark then reaches back to
// where the turn begins as well as to the tip.
inline constexpr double kHookTurnDegrees = 60;
inline constexpr double kHookLongest = 120;
// Marks are sized so that a stroke written backwards (where its ends lie farther apart than
// this; a hand may write a stroke longer than the guide) and the next stroke written in its
// place still fail, even moved by up to kWrongShift in any direction: they may not start in
// the start mark and then reach the end mark inside the region.
inline constexpr double kDirectionalEnds = 70;
inline constexpr double kWrongShift = 40;
// ...but no more than this share of the stroke's length.
inline constexpr double kWrongShiftShare = 0.4;
// A hand's short stroke often runs longer than ours: written backwards this many times as long
// (about its middle), it must fail too.
inline constexpr double kLongerBackwards = 1.4;
// Strokes shorter than this (dots, the voicing ticks) lie close to their neighbours: their
// marks sit on their ends (the end mark's centre this share of its radius back), and the
// neighbours that must fail are moved by a smaller share of the stroke.
inline constexpr double kShortStroke = 100;
// Their marks are at most this share of their length, and their regions narrower.
inline constexpr double kShortMarkShare = 0.6;
inline constexpr double kShortHalfWidth = 72;
inline constexpr double kShortEndInsetShare = 0.4;
inline constexpr double kShortWrongShiftShare = 0.25;
// The voicing ticks lie a tick's width apart (about 39), and hands place the pair 30-60 units
// from ours: one hand's second tick often lies where another hand's first would, and no mark
// can take every first tick without taking some second ones. What the marks can still tell is
// the side. A short stroke with the next one beside it (running alongside within kBesideAngle
// degrees, the first tick) has both marks moved away from the neighbour until they reach
// towards it no farther than these beyond the guide's ends (a hand tracing our tick lands within
// 20 of its ends), and may be this share of its length instead of kShortMarkShare, so that they
// hold the hands that place the tick on the other side: the second tick written in its place
// starts or ends beyond them.
inline constexpr double kBesideAngle = 35;
inline constexpr double kBesideReach = 22, kBesideEndReach = 16;
inline constexpr double kBesideMarkShare = 0.8;
// Its start mark sits this share of its radius back from the first point, against the way the
// tick sets off: measured on the first ticks of other hands, their starts lie up to 37 units
// before ours along the tick and rarely after it, and one hand's second tick put where our
// first is starts far along it.
inline constexpr double kBesideStartBackShare = 0.4;
// How hands write the voicing ticks, as their marks are chosen for (TickMarks.h): measured on
// other fonts scaled onto ours, the pair lies up to 30 units from ours either way, each tick
// turned from 35 degrees steeper (its start farther from the first tick's side, its end nearer)
// to 10 flatter, 0.6-1.3 times as long, and the second tick 1.05-1.7 times as far from the first
// as ours (nearer too, for the wrong attempts' sake).
inline constexpr double kTickTurns[] = {-35, -25, -15, -5, 5, 10};
inline constexpr double kTickLengths[] = {0.75, 1, 1.25, 1.5};
inline constexpr double kTickSpacings[] = {1, 1.2, 1.45};
inline constexpr double kTickShift = 16, kTickShiftStep = 8;
// The marks tried: centres this far from the guide's ends, on this grid.
inline constexpr double kTickMarkReach = 32, kTickMarkStep = 8;
// The wrong attempts among those writings miss the marks by this much, for the hands that write
// a pair in ways between or beyond those tried.
inline constexpr double kTickWrongMargin = 6;
// Whatever else, a hand tracing our own tick counts: turned this much either way, this share
// longer or shorter, and this far off in any direction.
inline constexpr double kTickOwnTurn = 15, kTickOwnLength = 0.3, kTickOwnShift = 10;
// Long strokes' wrong attempts must miss the marks by this much: hands write them a little off
// ours (the hook of せ written backwards by a hand whose hook runs long).
inline constexpr double kWrongMargin = 10;
// The smallest circle a fingertip still hits.
inline constexpr double kMinMarkRadius = 18;
// A guide that curls back near its own end (the hook of に, the loop of る) would touch the
// end mark early and count as finished there: the first part of the guide, this share of its
// length (on a short stroke whose end mark covers more, at least the smaller share), stays
// this far outside the end mark.
inline constexpr double kEndClearShare = 0.4;
inline constexpr double kEndClearMinShare = 0.36;
inline constexpr double kEndClearance = 8;

}  // namespace strokes
