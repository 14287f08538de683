#include "InkPieces.h"

#include <algorithm>
#include <cmath>

#include "Glyph.h"

namespace strokes {
namespace {

Point PixelCentre(int index, int size) {
    return PixelToBox({index % size + 0.5, index / size + 0.5}, size);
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
        if (piece.pixels.size() < minPixels) continue;
        Point sum;
        for (int i : piece.pixels) {
            Point p = PixelCentre(i, w);
            sum = {sum.x + p.x, sum.y + p.y};
        }
        double n = double(piece.pixels.size());
        piece.centre = {sum.x / n, sum.y / n};
        pieces.push_back(std::move(piece));
    }
    std::stable_sort(pieces.begin(), pieces.end(), [](const InkPiece& a, const InkPiece& b) {
        return a.pixels.size() > b.pixels.size();
    });
    return pieces;
}

GrayImage PieceInk(const GrayImage& ink, const InkPiece& piece) {
    GrayImage out(ink.width, ink.height);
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
    double angle = 0.5 * std::atan2(2 * sxy, sxx - syy);
    Point axis{std::cos(angle), std::sin(angle)};
    if (axis.x * along.x + axis.y * along.y < 0) axis = {-axis.x, -axis.y};
    double lo = 0, hi = 0;
    for (int i : piece.pixels) {
        Point p = PixelCentre(i, size);
        double s = (p.x - piece.centre.x) * axis.x + (p.y - piece.centre.y) * axis.y;
        lo = std::min(lo, s), hi = std::max(hi, s);
    }
    return {{piece.centre.x + axis.x * lo, piece.centre.y + axis.y * lo},
            {piece.centre.x + axis.x * hi, piece.centre.y + axis.y * hi}};
}

std::pair<Point, Point> PieceBounds(const InkPiece& piece, int size) {
    Point lo{1e9, 1e9}, hi{-1e9, -1e9};
    for (int i : piece.pixels) {
        Point p = PixelCentre(i, size);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo, hi};
}

}  // namespace strokes
