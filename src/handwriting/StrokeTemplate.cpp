/*
 * Reads stroke templates from XML and answers whether a point lies in a stroke's region or mark.
 * Load fetches the document and hands it to Parse, which builds the strokes in document order and
 * gives up at the first error, so callers get a complete template or none. LoadGuides builds on
 * Load and keeps only the centrelines.
 */
#include "handwriting/StrokeTemplate.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/engine/Log.h"
#include "platform/engine/PointList.h"

namespace {

// A whole attribute or token as a finite number; false for anything else.
bool ParseNumber(const char* text, float& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    // strtof reports overflow through errno and does not clear it on success, so an old value
    // would reject a good number.
    errno = 0;
    float value = std::strtof(text, &end);
    // Rejects "1.5px" because text is left over, "1e99" because it overflows a float, and "nan"
    // because it is not finite.
    if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool ParseMark(const eng::XmlNode& node, bool withOffset, StrokeMark& mark, std::string& error) {
    if (!node) {
        error = "a mark is missing";
        return false;
    }
    // A missing optional attribute becomes 0 and succeeds, but one that is present and malformed
    // fails even when optional.
    auto number = [&](const char* name, float& out, bool required) {
        eng::XmlAttribute attribute = node.attribute(name);
        if (!attribute) {
            out = 0;
            if (required) error = std::string(node.name()) + " has no " + name;
            return !required;
        }
        if (!ParseNumber(attribute.value(), out)) {
            error =
                std::string(node.name()) + " has a bad " + name + ": '" + attribute.value() + "'";
            return false;
        }
        return true;
    };
    if (!number("x", mark.position.x, true) || !number("y", mark.position.y, true) ||
        !number("z", mark.position.z, false) || !number("radius", mark.radius, true))
        return false;
    // Offsets are read only for the start mark; the end mark's offset stays zero.
    if (withOffset &&
        (!number("offsetX", mark.offset.x, false) || !number("offsetY", mark.offset.y, false)))
        return false;
    if (mark.radius <= 0) {
        error = std::string(node.name()) + " has a radius that is not positive";
        return false;
    }
    return true;
}

}  // namespace

// Counts the edges to the right of the point across all paths; an odd count means inside. With an
// outline from -100 to 100 and a hole from -50 to 50, the point (0, 0) passes the edges at 50 and
// 100 and is outside, while (70, 0) passes only the one at 100 and is inside.
bool StrokeRegion::Contains(eng::Vec2 p) const {
    bool inside = false;
    for (const auto& path : paths) {
        // j trails i by one and begins at the last point, which closes the polygon without
        // repeating its first point.
        for (std::size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
            const eng::Vec2 &a = path[i], &b = path[j];
            // The strict and non-strict sides of this test count a shared corner once and skip
            // horizontal edges, so the division never sees a zero height.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
    }
    return inside;
}

bool StrokeMark::Contains(eng::Vec2 p) const {
    eng::Vec2 d = p - Centre();
    // Compares squares to avoid a root; a point exactly on the circle counts as inside.
    return d.x * d.x + d.y * d.y <= radius * radius;
}

std::optional<StrokeTemplate> StrokeTemplate::Parse(const eng::XmlDocument& doc,
                                                    std::string& error) {
    eng::XmlNode root = doc.child("StrokeTemplate");
    if (!root) {
        error = "no StrokeTemplate element";
        return std::nullopt;
    }
    StrokeTemplate result;
    result.kana = root.attribute("kana").as_string();
    result.file = root.attribute("file").as_string();
    int index = 0;
    for (eng::XmlNode node : root.children("Stroke")) {
        // Counted from 1 before any check, so errors name the first stroke as "stroke 1".
        ++index;
        auto fail = [&](const std::string& reason) {
            error = "stroke " + std::to_string(index) + ": " + reason;
            return std::nullopt;
        };
        TemplateStroke stroke;
        std::string why;
        for (eng::XmlNode path : node.child("Region").children("Path")) {
            auto points = eng::ParsePointList(path.text().get(), &why);
            if (!points) return fail("a region path: " + why);
            if (points->size() < 3) return fail("a region path has fewer than three points");
            stroke.region.paths.push_back(std::move(*points));
        }
        if (stroke.region.paths.empty()) return fail("no region");
        if (!ParseMark(node.child("StartMark"), true, stroke.start, why) ||
            !ParseMark(node.child("EndMark"), false, stroke.end, why))
            return fail(why);
        // A template without a guide still parses; only LoadGuides insists on one.
        if (eng::XmlNode guide = node.child("Guide")) {
            auto points = eng::ParsePointList(guide.text().get(), &why);
            if (!points) return fail("the guide: " + why);
            stroke.guide = std::move(*points);
        }
        result.strokes.push_back(std::move(stroke));
    }
    if (result.strokes.empty()) {
        error = "no strokes";
        return std::nullopt;
    }
    return result;
}

std::optional<StrokeTemplate> StrokeTemplate::Load(const std::string& resourceName) {
    eng::XmlDocument doc;
    if (!eng::LoadXmlResource(doc, resourceName)) return std::nullopt;  // logged by the loader
    std::string error;
    auto result = Parse(doc, error);
    if (!result) eng::Log::Warn("broken stroke template " + resourceName + ": " + error);
    return result;
}

std::vector<std::vector<eng::Vec2>> StrokeTemplate::LoadGuides(const std::string& resourceName) {
    auto loaded = Load(resourceName);
    if (!loaded) return {};
    std::vector<std::vector<eng::Vec2>> guides;
    for (const TemplateStroke& stroke : loaded->strokes) {
        // One unusable guide discards those already collected, because a partly drawn kana is not
        // wanted.
        if (stroke.guide.size() < 2) {
            eng::Log::Warn("stroke template " + resourceName + " has a stroke without a guide");
            return {};
        }
        guides.push_back(stroke.guide);
    }
    return guides;
}
