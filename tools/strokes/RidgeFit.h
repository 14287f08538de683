#pragma once
// Fitting an authored centreline to the middle of the drawn stroke: the glyph is rendered
// large, its distance transform gives every ink pixel its distance to the nearest edge, and
// each guide point moves across the stroke, within a small radius, to the ridge of that
// field. The result is smoothed, trimmed to the ink and resampled.
#include <optional>
#include <vector>

#include "Image.h"

namespace strokes {

// A glyph's ink and its distance field, in a SIZE x SIZE picture of the writing box.
class InkField {
  public:
    InkField(const std::vector<Polyline>& outline, int size);
    explicit InkField(GrayImage ink);
    // Ink coverage 0..1 at a box point.
    float Coverage(Point box) const;
    bool OnInk(Point box) const { return Coverage(box) >= 0.5f; }
    // Distance to the nearest ink edge in box units (0 off the ink).
    float Depth(Point box) const;
    const GrayImage& ink() const { return m_ink; }

  private:
    void ComputeDistance();
    GrayImage m_ink, m_depth;
    int m_size;
};

struct FitSettings {
    double searchRadius = 16;  // how far across the stroke a point may move, box units
    double smoothing = 10;     // half-window of the smoothing along the stroke, box units
    double spacing = 5;        // spacing of the resulting guide points, box units
};

double Length(const Polyline& line);
Polyline Resample(const Polyline& line, double spacing);
// The point at arc length S (clamped to the line).
Point PointAt(const Polyline& line, double s);

Polyline FitToRidge(const Polyline& curve, const InkField& field, const FitSettings& settings);

// Where the line crosses itself around a loop at least MIN_ALONG long (as ぬ's end does), not
// merely folding back over itself: the share of its length (0..1) at the loop's middle.
std::optional<double> LoopAt(const Polyline& line, double minAlong);

// The share of the line's length (0..1) that lies on ink.
double OnInkShare(const Polyline& line, const InkField& field);

}  // namespace strokes
