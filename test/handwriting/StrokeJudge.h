#pragma once
// Judging a written stroke against a template stroke as the writing box does, and the line
// helpers the template tests share.
#include <vector>

#include "handwriting/StrokeTemplate.h"

namespace judge {

using Line = std::vector<eng::Vec2>;

float Dist(eng::Vec2 a, eng::Vec2 b);
float Length(const Line& line);
// Points every STEP units along the line, both ends included.
Line Resample(const Line& line, float step);
float DistanceToLine(eng::Vec2 p, const Line& line);
// The discrete Fréchet distance: how far apart two strokes are as paths, direction included.
float Frechet(const Line& a, const Line& b);

// The writing box's rule for one attempt whose pointer visits POINTS (drawing-area units),
// pressed at the first and released at the last: the press must land in the region and the
// start mark; from the press on, a point in the end mark reaches it; a point outside the
// region ends the attempt, accepted only when the end mark was reached before; the release
// accepts it when the end mark was reached.
bool TracerAccepts(const TemplateStroke& stroke, const Line& points);

// Why an attempt was rejected, or that it was not.
enum class Verdict { kAccepted, kMissedStart, kLeftRegion, kMissedEnd };
Verdict Judge(const TemplateStroke& stroke, const Line& points);

}  // namespace judge
