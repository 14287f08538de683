/*
 * Reads authored strokes from text and turns them into smooth curves. LoadStrokeSources feeds each
 * .strokes file of a folder to ParseStrokeSource, which adds its shapes to one shared
 * StrokeSources, so a name must be unique across the whole folder, separately for kana and marks.
 * SmoothCurve works later on a single parsed stroke and relies on what parsing set up: at least
 * two points, and a corner flag beside each.
 */
#include "StrokeSource.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/PointList.h"

namespace strokes {
namespace {

// The points of a stroke line, each "x,y" or a corner "x,y!"; false with the reason in WHY.
bool ParseStrokePoints(std::istringstream& words, AuthoredStroke& stroke, std::string& why) {
    std::string token, plain;
    while (words >> token) {
        bool corner = token.size() > 1 && token.back() == '!';
        if (corner) token.pop_back();
        // One flag per token, so flags and points share an index: "10,20 30,40! 50,60" gives
        // false, true, false. The "!" is removed first because the point list is parsed from plain
        // coordinates.
        stroke.corners.push_back(corner);
        plain += token + " ";
    }
    auto points = eng::ParsePointList(plain, &why);
    if (!points) return false;
    for (eng::Vec2 p : *points) stroke.points.push_back({p.x, p.y});
    return true;
}

}  // namespace

// Stops at the first bad line; shapes and strokes read before it stay in OUT.
bool ParseStrokeSource(const std::string& text, const std::string& sourceName, StrokeSources& out,
                       std::string& error) {
    std::istringstream lines(text);
    std::string line;
    AuthoredShape* current = nullptr;
    int number = 0;
    auto fail = [&](const std::string& message) {
        error = sourceName + ":" + std::to_string(number) + ": " + message;
        return false;
    };
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so messages name the real line.
        ++number;
        if (std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword)) continue;
        if (keyword == "kana" || keyword == "mark") {
            AuthoredShape shape;
            shape.line = number;
            if (!(words >> shape.name)) return fail("a name is missing");
            if (keyword == "kana" && !(words >> shape.kana)) return fail("the kana is missing");
            auto& table = keyword == "kana" ? out.kana : out.marks;
            if (table.count(shape.name)) return fail("'" + shape.name + "' is defined twice");
            // Later stroke lines append to the stored shape through this pointer, until the next
            // kana or mark.
            current = &(table[shape.name] = shape);
        } else if (keyword == "stroke") {
            if (!current) return fail("a stroke outside any kana or mark");
            AuthoredStroke stroke;
            stroke.line = number;
            std::string why;
            if (!ParseStrokePoints(words, stroke, why)) return fail(why);
            if (stroke.points.size() < 2) return fail("a stroke needs at least two points");
            current->strokes.push_back(stroke);
        } else {
            return fail("unknown keyword '" + keyword + "'");
        }
    }
    return true;
}

namespace {

Point Lerp(Point a, Point b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
double Dist(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// One centripetal Catmull-Rom segment from p1 to p2 (Barry-Goldman form).
Point CatmullRom(Point p0, Point p1, Point p2, Point p3, double t) {
    // Knots are spaced by the square root of the distance: gaps of 4, 9 and 16 give 0, 2, 5, 9.
    // The floor keeps coinciding points from causing a division by zero in mix.
    auto knot = [](double ti, Point a, Point b) {
        return ti + std::max(std::sqrt(Dist(a, b)), 1e-6);
    };
    double t0 = 0, t1 = knot(t0, p0, p1), t2 = knot(t1, p1, p2), t3 = knot(t2, p2, p3);
    double u = t1 + (t2 - t1) * t;
    auto mix = [](Point a, Point b, double ta, double tb, double x) {
        return Lerp(a, b, (x - ta) / (tb - ta));
    };
    Point a1 = mix(p0, p1, t0, t1, u), a2 = mix(p1, p2, t1, t2, u), a3 = mix(p2, p3, t2, t3, u);
    Point b1 = mix(a1, a2, t0, t2, u), b2 = mix(a2, a3, t1, t3, u);
    return mix(b1, b2, t1, t2, u);
}

}  // namespace

Polyline SmoothCurve(const AuthoredStroke& stroke, double step) {
    const Polyline& p = stroke.points;
    Polyline out{p.front()};
    std::size_t n = p.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // Neighbours across a corner or past an end are mirrored, so the curve stays put there.
        Point before = (i == 0 || stroke.corners[i]) ? Lerp(p[i + 1], p[i], 2.0) : p[i - 1];
        // Lerp at 2.0 mirrors: from (10,0) to (30,0) it gives (50,0). With both neighbours
        // mirrored the segment is straight.
        Point after = (i + 2 >= n || stroke.corners[i + 1]) ? Lerp(p[i], p[i + 1], 2.0) : p[i + 2];
        int pieces = std::max(1, int(std::ceil(Dist(p[i], p[i + 1]) / step)));
        // Starts at 1 because the segment's first point is already in the output; the last piece
        // lands on p[i + 1].
        for (int k = 1; k <= pieces; ++k)
            out.push_back(CatmullRom(before, p[i], p[i + 1], after, double(k) / pieces));
    }
    return out;
}

bool LoadStrokeSources(const std::string& folder, StrokeSources& out, std::string& error) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code failed;
    for (const auto& e : fs::directory_iterator(folder, failed))
        if (e.path().extension() == ".strokes") files.push_back(e.path());
    if (failed) {
        error = folder + ": " + failed.message();
        return false;
    }
    // Directory order is unspecified; sorting makes the first error reported repeatable.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in || !ParseStrokeSource(text.str(), f.filename().string(), out, error)) {
            // A file that cannot be opened sets no message of its own, so its path serves.
            if (error.empty()) error = f.string();
            return false;
        }
    }
    return true;
}

}  // namespace strokes
