#pragma once
// A kana's stroke template ("Kakujun/FILE"): for each stroke, in writing order, the region the
// stroke must stay inside, the start mark it must begin in, the end mark it must reach, and the
// guide, the stroke's centreline from start to end. Coordinates are the drawing area's local
// units: a 500 x 500 writing box centred on the origin, y up.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Xml.h"

// A polygon shape: the first path is the outline, later paths cut holes (even-odd).
struct StrokeRegion {
    std::vector<std::vector<eng::Vec2>> paths;

    std::size_t pathCount() const { return paths.size(); }
    bool Contains(eng::Vec2 point) const;
};

// A circle placed at a position (the mark object's local position) with its centre moved by
// an offset.
struct StrokeMark {
    eng::Vec3 position;
    eng::Vec2 offset;
    float radius = 0;

    eng::Vec2 Centre() const { return position.xy() + offset; }
    bool Contains(eng::Vec2 point) const;
};

struct TemplateStroke {
    StrokeRegion region;
    StrokeMark start;
    StrokeMark end;  // its offset is not part of the format and stays zero
    std::vector<eng::Vec2> guide;
};

struct StrokeTemplate {
    std::string kana;
    std::string file;
    std::vector<TemplateStroke> strokes;

    // Reads a parsed template document; nullopt with the reason in ERROR when the document is
    // not a complete template (every stroke needs a region of at least one path of three or
    // more points, a start mark and an end mark with positive radii).
    static std::optional<StrokeTemplate> Parse(const eng::XmlDocument& doc, std::string& error);
    // Loads the resource ("Kakujun/ka"); a missing or broken template is logged and gives
    // nullopt.
    static std::optional<StrokeTemplate> Load(const std::string& resourceName);
    // The strokes' guides in writing order, for drawing the kana elsewhere (the rewarded
    // mini-lesson): empty when the template is missing or broken or a stroke has no guide of two
    // points or more, so that a kana is drawn whole or not at all.
    static std::vector<std::vector<eng::Vec2>> LoadGuides(const std::string& resourceName);
};
