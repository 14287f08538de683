/*
 * Separates a raster of glyph ink into connected pieces and measures them in box units. A piece is
 * a list of pixel indices, which mean something only together with the width of the square picture
 * it came from; that width is the size the functions take. FindInkPieces and SplitAtWaist both
 * fill in the centre through WithCentre, and LongAxis depends on it. A piece assembled by hand
 * therefore needs its centre set first.
 */
#include "InkPieces.h"

#include <algorithm>
#include <cmath>

#include "Glyph.h"

namespace strokes {
namespace {

// Unpacks a row-major index and takes the middle of that pixel. In a 1000-pixel picture index 0 is
// pixel point (0.5, 0.5), which is (-249.75, 249.75) in the box.
Point PixelCentre(int index, int size) {
    return PixelToBox({index % size + 0.5, index / size + 0.5}, size);
}

InkPiece WithCentre(InkPiece piece, int size) {
    Point sum;
    for (int i : piece.pixels) {
        Point p = PixelCentre(i, size);
        sum = {sum.x + p.x, sum.y + p.y};
    }
    // An empty piece divides by 1 and gets the centre (0, 0) instead of NaN.
    double n = double(std::max<std::size_t>(1, piece.pixels.size()));
    piece.centre = {sum.x / n, sum.y / n};
    return piece;
}

}  // namespace

std::vector<InkPiece> FindInkPieces(const GrayImage& ink, std::size_t minPixels) {
    const int w = ink.width, h = ink.height;
    std::vector<char> seen(ink.pixels.size(), 0);
    std::vector<InkPiece> pieces;
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (seen[start] || ink.pixels[start] < 0.5f) continue;
        InkPiece piece;
        // Pixels are marked when pushed, not when popped, so one that several neighbours reach
        // still enters the piece once. The explicit stack avoids deep recursion on large pieces.
        seen[start] = 1;
        stack = {start};
        while (!stack.empty()) {
            int i = stack.back();
            stack.pop_back();
            piece.pixels.push_back(i);
            int x = i % w, y = i / w;
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
                int j = n[1] * w + n[0];
                if (!seen[j] && ink.pixels[j] >= 0.5f) seen[j] = 1, stack.push_back(j);
            }
        }
        if (piece.pixels.size() >= minPixels) pieces.push_back(WithCentre(std::move(piece), w));
    }
    // The stable sort keeps pieces of equal size in scan order, the one whose ink starts highest
    // first, so the result is repeatable.
    std::stable_sort(pieces.begin(), pieces.end(), [](const InkPiece& a, const InkPiece& b) {
        return a.pixels.size() > b.pixels.size();
    });
    return pieces;
}

GrayImage PieceInk(const GrayImage& ink, const InkPiece& piece) {
    GrayImage out(ink.width, ink.height);
    // The original coverage is copied rather than set to 1. Fringe pixels under 0.5 belong to no
    // piece and stay 0.
    for (int i : piece.pixels) out.pixels[std::size_t(i)] = ink.pixels[std::size_t(i)];
    return out;
}

Polyline LongAxis(const InkPiece& piece, int size, Point along) {
    // The principal direction of the pixels' spread.
    double sxx = 0, syy = 0, sxy = 0;
    for (int i : piece.pixels) {
        Point p = PixelCentre(i, size);
        double dx = p.x - piece.centre.x, dy = p.y - piece.centre.y;
        sxx += dx * dx, syy += dy * dy, sxy += dx * dy;
    }
    // Half the atan2 angle is the direction of greatest spread. Equal sxx and syy with a positive
    // sxy give atan2(positive, 0) = 90 degrees, hence an axis at 45.
    double angle = 0.5 * std::atan2(2 * sxy, sxx - syy);
    Point axis{std::cos(angle), std::sin(angle)};
    // The spread fixes a line but not which way it points, so the axis is turned round when it
    // runs against ALONG.
    if (axis.x * along.x + axis.y * along.y < 0) axis = {-axis.x, -axis.y};
    double lo = 0, hi = 0;
    for (int i : piece.pixels) {
        Point p = PixelCentre(i, size);
        // The distance along the axis from the centre. The returned ends are the extremes of this
        // projection, so they lie on the axis and not necessarily on ink.
        double s = (p.x - piece.centre.x) * axis.x + (p.y - piece.centre.y) * axis.y;
        lo = std::min(lo, s), hi = std::max(hi, s);
    }
    return {{piece.centre.x + axis.x * lo, piece.centre.y + axis.y * lo},
            {piece.centre.x + axis.x * hi, piece.centre.y + axis.y * hi}};
}

std::optional<std::pair<InkPiece, InkPiece>> SplitAtWaist(const InkPiece& piece, int size,
                                                          Point across) {
    double n = std::hypot(across.x, across.y);
    if (n <= 0 || piece.pixels.empty()) return std::nullopt;
    // Unit length makes the projections below true box distances, which the bin width relies on.
    across = {across.x / n, across.y / n};
    // How much ink lies at each distance along ACROSS, in bins of 2 units.
    const double bin = 2;
    std::vector<double> along;
    for (int i : piece.pixels) {
        Point p = PixelCentre(i, size);
        along.push_back(p.x * across.x + p.y * across.y);
    }
    const double lo = *std::min_element(along.begin(), along.end());
    // The extra bin takes the largest distance: a range of 39 units gives 19 + 1 = 20 bins, and
    // the farthest pixel lands in bin 19.
    std::vector<int> counts(
        std::size_t((*std::max_element(along.begin(), along.end()) - lo) / bin) + 1);
    for (double a : along) ++counts[std::size_t((a - lo) / bin)];
    // The waist: the thinnest bin in the middle half, much thinner than the widest bin on
    // either side of it.
    const std::size_t bins = counts.size();
    std::size_t waist = 0;
    // With 20 bins this looks at bins 5 to 14, so the thin ends of a stroke are not taken for a
    // waist. Waist 0 stands for none chosen yet, and ties keep the lower bin.
    for (std::size_t b = bins / 4; b < bins - bins / 4; ++b)
        if (waist == 0 || counts[b] < counts[waist]) waist = b;
    if (waist == 0) return std::nullopt;
    const int left = *std::max_element(counts.begin(), counts.begin() + long(waist));
    const int right = *std::max_element(counts.begin() + long(waist) + 1, counts.end());
    // The waist may hold at most a third of the smaller peak: with peaks of 30 and 40 pixels, 10
    // passes and 11 is refused.
    if (counts[waist] * 3 > std::min(left, right)) return std::nullopt;
    InkPiece first, second;
    // The cut runs through the middle of the waist bin, so the joining ink is shared out. The
    // first piece is the one on the lower side along ACROSS.
    const double cut = lo + (double(waist) + 0.5) * bin;
    for (std::size_t k = 0; k < piece.pixels.size(); ++k)
        (along[k] < cut ? first : second).pixels.push_back(piece.pixels[k]);
    return std::pair{WithCentre(std::move(first), size), WithCentre(std::move(second), size)};
}

std::pair<Point, Point> PieceBounds(const InkPiece& piece, int size) {
    // The inverted start lets the first pixel set both corners; an empty piece returns it
    // unchanged. Corners are pixel centres, half a pixel inside the ink's outer edge.
    Point lo{1e9, 1e9}, hi{-1e9, -1e9};
    for (int i : piece.pixels) {
        Point p = PixelCentre(i, size);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo, hi};
}

}  // namespace strokes
