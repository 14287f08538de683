#pragma once
// The separate pieces of a glyph's ink (a voicing mark's two ticks, its ring), each with the
// line along its length, so that every mark stroke can be fitted to its own piece.
#include <optional>
#include <utility>
#include <vector>

#include "Image.h"

namespace strokes {

struct InkPiece {
    std::vector<int> pixels;  // indices into the picture the piece was found in
    Point centre;             // box units
};

// The 4-connected pieces of ink (coverage >= 0.5) of INK, a picture of the writing box, with at
// least MIN_PIXELS pixels; largest first.
std::vector<InkPiece> FindInkPieces(const GrayImage& ink, std::size_t minPixels);

// INK with only PIECE's pixels left.
GrayImage PieceInk(const GrayImage& ink, const InkPiece& piece);

// The piece's long axis through its centre, from end to end of its ink (box units), pointing the
// way ALONG does.
Polyline LongAxis(const InkPiece& piece, int size, Point along);

// PIECE cut in two across ACROSS where its ink is thinnest, when it is two pieces side by side
// joined by a little ink (two ticks that touch): a clear waist between two wider parts. Nothing
// when there is no such waist (a single stroke).
std::optional<std::pair<InkPiece, InkPiece>> SplitAtWaist(const InkPiece& piece, int size,
                                                          Point across);

// The bounding box of the piece in box units: low corner, high corner.
std::pair<Point, Point> PieceBounds(const InkPiece& piece, int size);

}  // namespace strokes
