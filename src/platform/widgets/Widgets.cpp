/*
 * Implements the components a layout puts on objects: how they are drawn, how they answer the
 * pointer and what they report. Configure reads a component's XML attributes, Update follows time
 * and the pointer, Draw paints with the given world transform and Publish writes out state. A
 * press arrives by a call, after which sliders, dropdowns and scroll views poll Input in Update.
 * Hit tests work in the object's own units, measured from its centre, so pointer positions pass
 * through WorldToLocal first. Listener lists are copied before they are called, so that a callback
 * may change the list it is called from.
 */
#include "platform/widgets/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/PointList.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/engine/Xml.h"
#include "platform/os/Painter.h"
#include "platform/widgets/Input.h"

namespace eng {

// Takes #RRGGBB or #RRGGBBAA; without the last pair alpha stays 255. OUT is written only on
// success, so a caller's colour survives a bad text. "#FF8000" gives 1, 128/255, 0 and 1.
bool Color::Parse(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    std::size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    unsigned values[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < n / 2; ++i) {
        char pair[3] = {text[1 + 2 * i], text[2 + 2 * i], 0};
        char* end = nullptr;
        values[i] = static_cast<unsigned>(std::strtoul(pair, &end, 16));
        if (!end || *end) return false;
    }
    out = {values[0] / 255.f, values[1] / 255.f, values[2] / 255.f, values[3] / 255.f};
    return true;
}

namespace {
// A missing attribute falls back silently, a malformed one with a warning, so a typo in a layout
// costs the colour but not the widget.
Color AttrColor(const XmlNode& node, const char* name, Color fallback) {
    Color c;
    auto attr = node.attribute(name);
    if (attr && Color::Parse(attr.as_string(), c)) return c;
    if (attr) Log::Warn(std::string("bad colour ") + attr.as_string() + " in " + node.name());
    return fallback;
}
std::string ColorText(Color c) {
    char buffer[16];
    // Clamping first keeps each channel within two hex digits, so the text is nine characters and
    // fits the buffer. 0.5 becomes 127.5, rounds to 128 and prints as 80.
    auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", b(c.r), b(c.g), b(c.b), b(c.a));
    return buffer;
}
// SIZE is the full width and height around OFFSET, and the edges count as inside. A negative size
// contains nothing.
bool InRect(Vec2 local, Vec2 size, Vec2 offset = {}) {
    return std::fabs(local.x - offset.x) <= size.x / 2 &&
           std::fabs(local.y - offset.y) <= size.y / 2;
}
// A layout's point list for the widget's object; a bad list is logged and gives no points
// rather than some of them.
std::vector<Vec2> LayoutPoints(const Component& widget, const char* text) {
    std::string why;
    if (auto points = ParsePointList(text, &why)) return std::move(*points);
    Log::Warn(std::string(widget.ClassName()) + " of " + widget.gameObject()->name + ": " + why +
              "; no points taken");
    return {};
}
}  // namespace

// ---- Text

void Text::Configure(const XmlNode& node) {
    // Text, size, font and colour keep their present value when the attribute is missing; the
    // settings below go back to fixed defaults instead.
    m_text = node.attribute("text").as_string(m_text.c_str());
    m_fontSize = node.attribute("size").as_int(m_fontSize);
    m_font = node.attribute("font").as_string(m_font.c_str());
    m_color = AttrColor(node, "color", m_color);
    m_bold = node.attribute("bold").as_bool(false);
    m_wrap = node.attribute("wrap").as_bool(true);
    m_shrink = node.attribute("shrink").as_bool(false);
    std::string align = node.attribute("align").as_string("center");
    m_hAlign = align == "left" ? HAlign::Left : align == "right" ? HAlign::Right : HAlign::Center;
    std::string valign = node.attribute("valign").as_string("middle");
    m_vAlign = valign == "top" ? VAlign::Top : valign == "bottom" ? VAlign::Bottom : VAlign::Middle;
}

void Text::Publish(FieldWriter& out) const {
    out.Field("text", m_text);
    out.Field("fontSize", m_fontSize);
    if (m_shrink) out.Field("drawnFontSize", m_drawnFontSize);
    out.Field("color", ColorText(m_color));
}

std::string Text::PlainText() const {
    return StripRichText(m_text);
}

void Text::Draw(Painter& painter, const Affine& world, float alpha) {
    TextStyle style;
    style.font = m_font;
    style.fontSize = m_fontSize;
    style.color = m_color;
    style.hAlign = static_cast<int>(m_hAlign);
    style.vAlign = static_cast<int>(m_vAlign);
    style.wrap = m_wrap;
    style.bold = m_bold;
    // Upcoming texts are prepared in the full font size, before any shrinking below changes the
    // style. The list is emptied afterwards, so each request is served by one draw.
    for (const std::string& next : m_nextTexts)
        painter.PrepareText(next, style, gameObject()->size);
    m_nextTexts.clear();
    // Shrinking applies to single-line text only; wrapped text is drawn at its configured size.
    if (m_shrink && !m_wrap) {
        constexpr int kSmallest = 8;
        const float room = gameObject()->size.x;
        float width = painter.MeasureText(m_text, style, 0).x;
        while (width > room && style.fontSize > kSmallest) {
            // The proportional guess gets close in one step, and taking at least one off
            // guarantees progress when rounding would leave the size as it was. At size 40, a
            // width of 300 in a room of 200 gives 26; a width of 201 gives 39. The loop ends at 8
            // even if the text is still too wide.
            style.fontSize = std::max(
                kSmallest,
                std::min(style.fontSize - 1, static_cast<int>(style.fontSize * room / width)));
            width = painter.MeasureText(m_text, style, 0).x;
        }
    }
    m_drawnFontSize = style.fontSize;
    painter.DrawText(m_text, style, world, gameObject()->size, alpha);
}

// ---- Image

void Image::Configure(const XmlNode& node) {
    // Without a shape attribute, naming a sprite is enough to make this a sprite; otherwise it is
    // a plain rectangle, as is any unknown shape name.
    std::string shape =
        node.attribute("shape").as_string(node.attribute("sprite") ? "sprite" : "rect");
    m_shape = shape == "rounded"  ? Shape::Rounded
              : shape == "circle" ? Shape::Circle
              : shape == "star"   ? Shape::Star
              : shape == "rays"   ? Shape::Rays
              : shape == "sprite" ? Shape::Sprite
                                  : Shape::Rect;
    m_sprite = node.attribute("sprite").as_string();
    m_color = AttrColor(node, "color", m_color);
    // Has to follow the colour, because a separate alpha attribute replaces the alpha that came
    // with it.
    if (node.attribute("alpha")) m_color.a = node.attribute("alpha").as_float(1);
    m_radius = node.attribute("radius").as_float(m_radius);
    SetFillAmount(node.attribute("fill").as_float(1));
    m_preserveAspect = node.attribute("preserveAspect").as_bool(true);
    m_border = AttrColor(node, "border", m_border);
    // The default width depends on the border colour read just above: a visible border is 4 units
    // wide unless told otherwise, and no border has width 0.
    m_borderWidth = node.attribute("borderWidth").as_float(m_border.a > 0 ? 4 : 0);
    m_shadow = AttrColor(node, "shadow", m_shadow);
    m_fitCollider = node.attribute("fitCollider").as_bool(false);
    m_mirror = node.attribute("mirror").as_string();
    // A mirror shows another image's sprite, so it overrides whatever shape was configured.
    if (!m_mirror.empty()) m_shape = Shape::Sprite;
}

// An empty path leaves the shape alone. An image that is already a sprite then draws nothing,
// rather than turning into a coloured rectangle.
void Image::SetSprite(const std::string& resourcePath) {
    m_sprite = resourcePath;
    if (!resourcePath.empty()) m_shape = Shape::Sprite;
}

void Image::Publish(FieldWriter& out) const {
    out.Field("sprite", m_sprite);
    out.Field("color", ColorText(m_color));
    out.Field("alpha", m_color.a);
    out.Field("fillAmount", m_fill);
}

void Image::Draw(Painter& painter, const Affine& world, float alpha) {
    Vec2 size = gameObject()->size;
    Affine at = world;
    // Decoded ahead for where this image draws them, even while it is hidden.
    for (const std::string& next : m_nextSprites)
        painter.PrefetchSprite(next, at, size, m_preserveAspect);
    m_nextSprites.clear();
    Color c = m_color;
    c.a *= alpha;
    // Comes after the prefetch above, so that a fully faded image still gets its next sprites
    // ready.
    if (c.a <= 0.001f) return;
    if (m_fitCollider) {
        // Marks show exactly the circle that is tested.
        if (auto* circle = gameObject()->GetComponent<CircleCollider>()) {
            // A disabled collider hides its mark as well. With no circle collider on the object,
            // the image keeps the object's own size and place.
            if (!circle->enabled) return;
            size = {circle->radius * 2, circle->radius * 2};
            at = world * Affine{1, 0, 0, 1, circle->offset.x, circle->offset.y};
        }
    }
    // Draws the current shape once in a given place, size and colour, so shadow, border and body
    // share one outline. Only the rounded and plain rectangles honour the fill amount; circles,
    // stars and rays are drawn whole.
    auto fill = [&](const Affine& where, Vec2 s, Color color, float radius) {
        switch (m_shape) {
            case Shape::Rounded:
                painter.FillRounded(where, s, radius, color, m_fill);
                break;
            case Shape::Circle:
                painter.FillCircle(where, s, color);
                break;
            case Shape::Star:
                painter.FillStar(where, s, color);
                break;
            case Shape::Rays:
                painter.FillStar(where, s, color, 14, 0.16f);
                break;
            default:
                painter.FillRect(where, s, color, m_fill);
                break;
        }
    };
    // The source is looked up by name at each visible draw, so the mirror follows its sprite
    // changes. If the object or its Image is missing, the sprite becomes empty and nothing is
    // drawn.
    if (!m_mirror.empty()) {
        eng::GameObject* source = World::Get().Find(m_mirror);
        auto* image = source ? source->GetComponent<Image>() : nullptr;
        m_sprite = image ? image->sprite() : std::string();
    }
    if (m_shape == Shape::Sprite) {
        if (!m_sprite.empty()) painter.DrawSprite(m_sprite, at, size, c, m_preserveAspect, m_fill);
        return;
    }
    if (m_shadow.a > 0) {
        Color shadow = m_shadow;
        shadow.a *= alpha;
        // The offset is applied in world space, so it is scaled by hand to match the object's
        // size.
        float drop = 6 * at.ScaleY();
        bool bordered = m_borderWidth > 0 && m_border.a > 0;
        // What lies over the shadow is the border when there is one, since it is filled at full
        // size under the body; otherwise it is the body colour, whose alpha already includes the
        // group's.
        float cover = bordered ? m_border.a * alpha : c.a;
        bool panel = m_shape == Shape::Rounded || m_shape == Shape::Rect;
        if (panel && m_fill >= 1 && cover >= 1) {
            // An opaque panel hides most of its own shadow.
            painter.FillShadow(at, size, m_shape == Shape::Rounded ? m_radius : 0, shadow, drop);
        } else {
            // The shift stands to the left of the transform and therefore acts after it: the
            // shadow falls straight down the canvas even when the object is rotated.
            fill(Affine{1, 0, 0, 1, 0, -drop} * at, size, shadow, m_radius);
        }
    }
    if (m_borderWidth > 0 && m_border.a > 0) {
        Color border = m_border;
        border.a *= alpha;
        // The border takes its width from both sides: a 100 x 60 image with a border of 4 has a 92
        // x 52 body.
        Vec2 inner{size.x - 2 * m_borderWidth, size.y - 2 * m_borderWidth};
        if (m_shape == Shape::Circle && c.a < 1) {
            // A see-through disc would show a border filled under it; around it, the border is
            // a ring of its own (the writing box's end mark shows the kana through its fill).
            fill(at, inner, c, 0);
            DrawRing(painter, at, size, border);
            return;
        }
        // The full shape in the border colour goes first and the smaller body covers its middle.
        // The body's radius shrinks by the border width to keep the corners concentric: radius 20
        // with a border of 4 gives 16.
        fill(at, size, border, m_radius);
        fill(at, inner, c, std::max(0.f, m_radius - m_borderWidth));
        return;
    }
    fill(at, size, c, m_radius);
}

void Image::DrawRing(Painter& painter, const Affine& at, Vec2 size, Color color) const {
    constexpr int kCorners = 64;
    // The stroke is centred on its path, so the path runs half a border width inside the edge. For
    // size 100 and border 4 the radius is 48 and the ring covers 46 to 50.
    const float rx = (size.x - m_borderWidth) / 2, ry = (size.y - m_borderWidth) / 2;
    std::vector<Vec2> ring;
    ring.reserve(kCorners + 1);
    // The inclusive end adds a 65th point on top of the first, which closes the ring.
    for (int k = 0; k <= kCorners; ++k) {
        float angle = 2 * 3.14159265f * static_cast<float>(k) / kCorners;
        ring.push_back(at.Apply({rx * std::cos(angle), ry * std::sin(angle)}));
    }
    // The points are already in world units, so the width needs the world scale too.
    float width = m_borderWidth * at.ScaleY();
    painter.DrawPolyline(ring, width, width, color);
}

// ---- CanvasGroup

void CanvasGroup::Configure(const XmlNode& node) {
    alpha = node.attribute("alpha").as_float(1);
    interactable = node.attribute("interactable").as_bool(true);
}
void CanvasGroup::Publish(FieldWriter& out) const {
    out.Field("alpha", alpha);
    out.Field("interactable", interactable);
}

// ---- PressArea

void PressArea::Configure(const XmlNode& node) {
    interactable = node.attribute("interactable").as_bool(true);
}
void PressArea::Publish(FieldWriter& out) const {
    out.Field("interactable", interactable);
}
bool PressArea::ContainsLocal(Vec2 local) const {
    return InRect(local, gameObject()->size);
}
// A press that begins while the area is not interactable is not remembered, so its release cannot
// click even if the area has been enabled in between.
void PressArea::OnPointerDown() {
    if (!interactable) return;
    m_pressed = true;
    for (auto& f : std::vector(m_onDown)) f();
}
// A click needs a remembered press, an area that is still interactable and a release inside it.
// The press is forgotten before the listeners run, so they see the area as released.
void PressArea::OnPointerUp() {
    if (!m_pressed) return;
    m_pressed = false;
    Vec2 local;
    if (interactable && gameObject()->WorldToLocal(Input::MouseWorld(), local) &&
        ContainsLocal(local))
        for (auto& f : std::vector(m_onClick)) f();
}
// Forgetting the press makes a later release do nothing, which is how a scroll view's drag avoids
// clicking what it started on.
void PressArea::OnPointerCancel() {
    m_pressed = false;
}

// ---- Slider

void Slider::Configure(const XmlNode& node) {
    minValue = node.attribute("min").as_float(0);
    maxValue = node.attribute("max").as_float(1);
    wholeNumbers = node.attribute("whole").as_bool(false);
    // The limits must have been read by now: they bound the value, and the minimum is its default.
    // std::clamp requires that the minimum is not above the maximum.
    m_value = std::clamp(node.attribute("value").as_float(minValue), minValue, maxValue);
    if (wholeNumbers) m_value = std::round(m_value);
    m_track = AttrColor(node, "track", m_track);
    m_fill = AttrColor(node, "fill", m_fill);
    m_handle = AttrColor(node, "handle", m_handle);
}

void Slider::Publish(FieldWriter& out) const {
    out.Field("value", m_value);
    out.Field("minValue", minValue);
    out.Field("maxValue", maxValue);
}

bool Slider::ContainsLocal(Vec2 local) const {
    Vec2 size = gameObject()->size;
    // The knob is as wide as the slider is high and sticks out by half of that at either end, so
    // the touch area is widened by one height. A 300 x 40 slider answers within 340 x 60.
    return InRect(local, {size.x + size.y, std::max(size.y, 60.f)});
}

void Slider::SetValue(float value, bool notify) {
    value = std::clamp(value, minValue, maxValue);
    if (wholeNumbers) value = std::round(value);
    // Compared after clamping and rounding, so listeners hear only real changes: dragging within
    // one whole-number step stays silent.
    if (value == m_value) return;
    m_value = value;
    if (notify)
        for (auto& f : std::vector(m_listeners)) f(m_value);
}

void Slider::DragTo(Vec2 local) {
    float width = gameObject()->size.x;
    // Local x runs from minus half the width to plus half. On a 300 wide slider x = 75 gives t =
    // 0.75, which is 7.5 in a range of 0 to 10, or 8 with whole numbers. The lower bound of 1 on
    // the width avoids a division by zero.
    float t = std::clamp((local.x + width / 2) / std::max(width, 1.f), 0.f, 1.f);
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::OnPointerDown() {
    if (!interactable) return;
    m_dragging = true;
    Vec2 local;
    if (gameObject()->WorldToLocal(Input::MouseWorld(), local)) DragTo(local);
}

// Takes the release point as the last drag position. If Update has already ended the drag, there
// is nothing left to do.
void Slider::OnPointerUp() {
    if (!m_dragging) return;
    m_dragging = false;
    Vec2 local;
    if (gameObject()->WorldToLocal(Input::MouseWorld(), local)) DragTo(local);
}

// Follows the pointer even when it leaves the slider, as DragTo clamps to the ends. The button is
// checked after the move, so the final position counts, and a drag ends here even if no release
// call arrives.
void Slider::Update(float) {
    if (!m_dragging) return;
    Vec2 local;
    if (gameObject()->WorldToLocal(Input::MouseWorld(), local)) DragTo(local);
    if (!Input::GetMouseButton()) m_dragging = false;
}

void Slider::Draw(Painter& painter, const Affine& world, float alpha) {
    Vec2 size = gameObject()->size;
    float range = maxValue - minValue;
    // An empty range puts the knob at the left end instead of dividing by zero.
    float t = range > 0 ? (m_value - minValue) / range : 0;
    float trackHeight = std::max(8.f, size.y * 0.35f);
    auto tint = [alpha](Color c) {
        c.a *= alpha;
        return c;
    };
    painter.FillRounded(world, {size.x, trackHeight}, trackHeight / 2, tint(m_track));
    if (t > 0) {
        // Shapes are placed by their centre, so the filled part moves right by half its own width.
        // With width 200 and t = 0.25 it is 50 wide, centred at -75, and ends at -50, where the
        // knob sits.
        Affine fillAt = world * Affine{1, 0, 0, 1, -size.x / 2 + size.x * t / 2, 0};
        painter.FillRounded(fillAt, {size.x * t, trackHeight}, trackHeight / 2, tint(m_fill));
    }
    float knob = size.y;
    Affine knobAt = world * Affine{1, 0, 0, 1, -size.x / 2 + size.x * t, 0};
    painter.FillCircle(knobAt * Affine{1, 0, 0, 1, 0, -3}, {knob, knob},
                       tint(Color{0, 0, 0, 0.18f}));
    painter.FillCircle(knobAt, {knob, knob}, tint(m_handle));
    painter.FillCircle(knobAt, {knob * 0.45f, knob * 0.45f}, tint(m_fill));
}

// ---- Dropdown

void Dropdown::Configure(const XmlNode& node) {
    for (auto option : node.children("Option"))
        options.push_back(option.attribute("text").as_string());
    // The index is taken as given, without a check against the options; Publish and Draw test it
    // themselves and show an empty caption when it is out of range.
    m_value = node.attribute("value").as_int(0);
    m_itemHeight = node.attribute("itemHeight").as_float(m_itemHeight);
    m_fontSize = node.attribute("size").as_int(m_fontSize);
}

void Dropdown::Publish(FieldWriter& out) const {
    out.Field("value", m_value);
    out.Field("open", m_open);
    out.Field("interactable", interactable);
    out.Field("caption",
              m_value >= 0 && m_value < static_cast<int>(options.size()) ? options[m_value] : "");
}

void Dropdown::SetValue(int value, bool notify) {
    // With no options the clamp below would have an upper limit of -1, so the value is left alone.
    if (options.empty()) return;
    value = std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    bool changed = value != m_value;
    m_value = value;
    if (changed && notify)
        for (auto& f : std::vector(m_listeners)) f(m_value);
}

bool Dropdown::ContainsLocal(Vec2 local) const {
    return InRect(local, gameObject()->size);
}

namespace {
constexpr float kListPad = 6;     // the open list's margin above its first and below its last row
constexpr float kCanvasEdge = 8;  // canvas units the open list keeps from the canvas's edges
}  // namespace

// Works out where the open list goes: below or above the box, in how many columns and how far it
// shifts sideways. Drawing and hit testing both start from this result, so the rows seen are the
// rows that can be pressed. The result is in the box's own units.
Dropdown::ListLayout Dropdown::Layout() const {
    ListLayout layout;
    const int count = static_cast<int>(options.size());
    const Vec2 size = gameObject()->size;
    const Affine world = gameObject()->WorldTransform();
    // The canvas's room is measured in world units and turned into the box's own units.
    const auto scaleOf = [](float x, float y) {
        // A collapsed axis counts as scale 1, since the lengths below are divided by it.
        float s = std::hypot(x, y);
        return s > 1e-4f ? s : 1.f;
    };
    const float sx = scaleOf(world.a, world.b), sy = scaleOf(world.c, world.d);
    const Vec2 centre = world.Apply({0, 0});
    const float halfHeight = Painter::kCanvasHeight / 2 - kCanvasEdge;
    const float halfWidth = Painter::kCanvasWidth / 2 - kCanvasEdge;
    // Room from the box's lower edge to the canvas limit, less both list margins. On a 1280 high
    // canvas, a 60 high box at the centre with scale 1 has 632 - 30 - 12 = 590 on either side.
    const float below = (centre.y - sy * size.y / 2 + halfHeight) / sy - 2 * kListPad;
    const float above = (halfHeight - centre.y - sy * size.y / 2) / sy - 2 * kListPad;
    const float needed = m_itemHeight * count;
    layout.rows = count;
    // Below is preferred. The list moves above only when a single column fits there and not below.
    if (needed > below && needed <= above) {
        layout.above = true;
    } else if (needed > below) {
        // The side that needs fewer columns; below when both need as many.
        const auto columnsFor = [&](float room) {
            // At least one row per column, even where there is no room. Ten rows of 60 with 250
            // below and 310 above need three columns below (four rows fit) but two above (five
            // fit), so the list opens above as two columns of five.
            int fit = std::max(1, static_cast<int>(room / m_itemHeight));
            return (count + fit - 1) / fit;
        };
        layout.above = columnsFor(above) < columnsFor(below);
        layout.columns = columnsFor(layout.above ? above : below);
        layout.rows = (count + layout.columns - 1) / layout.columns;  // columns of even length
    }
    // Columns shrink when needed so that all of them together fit between the canvas's side
    // margins.
    layout.columnWidth = std::min(size.x, 2 * halfWidth / sx / layout.columns);
    const float width = layout.columnWidth * layout.columns;
    layout.left = -width / 2;
    const float worldLeft = centre.x + sx * layout.left, worldRight = worldLeft + sx * width;
    // As the width is capped, the list can stick out on one side at most, and a shift cures it. On
    // a 720 wide canvas, a 400 wide list centred at x = 200 ends at 400, 48 past the limit of 352,
    // so left goes from -200 to -248.
    if (worldLeft < -halfWidth) layout.left += (-halfWidth - worldLeft) / sx;
    if (worldRight > halfWidth) layout.left -= (worldRight - halfWidth) / sx;
    return layout;
}

void Dropdown::ListRect(const ListLayout& layout, Vec2& center, Vec2& size) const {
    const float height = m_itemHeight * layout.rows;
    // The rows start right at the box's edge and the list's margin overlaps the box. A 60 high box
    // with five rows of 60 has its list centre 180 away: the rows cover 30 to 330 and the
    // background 24 to 336.
    const float edge = gameObject()->size.y / 2 + height / 2;
    const float width = layout.columnWidth * layout.columns;
    center = {layout.left + width / 2, layout.above ? edge : -edge};
    size = {width, height + 2 * kListPad};
}

Vec2 Dropdown::OptionSize() const {
    return {Layout().columnWidth, m_itemHeight};
}

bool Dropdown::OptionWorldCenter(int index, Vec2& world) const {
    if (!m_open || index < 0 || index >= static_cast<int>(options.size())) return false;
    const ListLayout layout = Layout();
    const Vec2 size = gameObject()->size;
    // Options run down each column before the next one starts: with five rows, index 7 is column
    // 1, row 2. An open list has at least one option when this is reached, because the index check
    // above has passed.
    const int column = index / layout.rows, row = index % layout.rows;
    const float x = layout.left + layout.columnWidth * (column + 0.5f);
    // Row 0 is at the top on either side of the box, so above it the rows are counted back from
    // the far end. For a 60 high box with five rows of 60, row 2 lies at 180 above or -180 below.
    const float y = layout.above ? size.y / 2 + m_itemHeight * (layout.rows - row - 0.5f)
                                 : -size.y / 2 - m_itemHeight * (row + 0.5f);
    world = gameObject()->WorldTransform().Apply({x, y});
    return true;
}

void Dropdown::OnPointerDown() {
    // While the list is open, presses belong to Update, so one on the box itself does not open it
    // again.
    if (!interactable || m_open) return;
    m_open = true;
    m_openedThisPress = true;
}

void Dropdown::Update(float) {
    if (!m_open) return;
    // A dropdown that is disabled or hidden while open closes without choosing.
    if (!interactable || !gameObject()->ActiveInHierarchy()) {
        m_open = false;
        return;
    }
    // The press that opened the list must end before another is taken; otherwise Update could read
    // the same press as a choice or as one outside, and close the list at once.
    if (m_openedThisPress) {
        if (!Input::GetMouseButton()) m_openedThisPress = false;
        return;
    }
    if (!Input::GetMouseButtonDown()) return;
    // The open list takes the next press: an option chooses, anywhere else closes.
    Vec2 p, c;
    const Vec2 cell = OptionSize();
    const bool inside = gameObject()->WorldToLocal(Input::MouseWorld(), p);
    for (int i = 0; inside && i < static_cast<int>(options.size()); ++i) {
        // The option's centre is turned back into local units in place, so the comparison with the
        // cell size holds for a scaled or rotated box too.
        if (OptionWorldCenter(i, c) && gameObject()->WorldToLocal(c, c) &&
            std::fabs(p.x - c.x) <= cell.x / 2 && std::fabs(p.y - c.y) <= cell.y / 2) {
            // Closed before the value is set, so listeners already find the list shut.
            m_open = false;
            SetValue(i);
            return;
        }
    }
    // Reached by a press outside the options, including one on the box: the list closes and the
    // value stays.
    m_open = false;
}

void Dropdown::Draw(Painter& painter, const Affine& world, float alpha) {
    // DrawOverlay is given no transform and uses this one, so Draw has to run before it.
    m_lastWorld = world;
    Vec2 size = gameObject()->size;
    painter.FillRounded(world * Affine{1, 0, 0, 1, 0, -4}, size, 18, Color{0, 0, 0, 0.12f * alpha});
    painter.FillRounded(world, size, 18, Color{1, 1, 1, alpha});
    TextStyle style;
    style.fontSize = m_fontSize;
    style.color = Color{0.25f, 0.25f, 0.3f, 1};
    style.wrap = false;
    std::string caption =
        m_value >= 0 && m_value < static_cast<int>(options.size()) ? options[m_value] : "";
    painter.DrawText(caption, style, world, {size.x - 80, size.y}, alpha);
    // The arrow is a square turned by 45 degrees, and a white copy shifted straight up covers all
    // but its two lower edges, leaving a V that points down.
    Affine arrow = world * Affine{0.7071f, -0.7071f, 0.7071f, 0.7071f, size.x / 2 - 36, 4};
    painter.FillRect(arrow, {14, 14}, Color{0.5f, 0.5f, 0.6f, alpha});
    painter.FillRect(arrow * Affine{1, 0, 0, 1, -3, 3}, {14, 14}, Color{1, 1, 1, alpha});
}

void Dropdown::DrawOverlay(Painter& painter) {
    if (!m_open) return;
    const ListLayout layout = Layout();
    Vec2 center, box;
    ListRect(layout, center, box);
    Affine listAt = m_lastWorld * Affine{1, 0, 0, 1, center.x, center.y};
    painter.FillRounded(listAt * Affine{1, 0, 0, 1, 0, -6}, box, 16, Color{0, 0, 0, 0.2f});
    painter.FillRounded(listAt, box, 16, Color{1, 1, 1, 1});
    TextStyle style;
    style.fontSize = m_fontSize;
    style.color = Color{0.25f, 0.25f, 0.3f, 1};
    style.wrap = false;
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        Vec2 c;
        OptionWorldCenter(i, c);
        // The option's centre is already a world position, so only the scale and rotation are
        // taken from the box's transform and the centre replaces its translation.
        Affine at{m_lastWorld.a, m_lastWorld.b, m_lastWorld.c, m_lastWorld.d, c.x, c.y};
        if (i == m_value)
            painter.FillRounded(at, {layout.columnWidth - 16, m_itemHeight - 6}, 12,
                                Color{1.f, 0.9f, 0.85f, 1});
        painter.DrawText(options[i], style, at, {layout.columnWidth - 40, m_itemHeight}, 1);
    }
}

// ---- ScrollView

void ScrollView::Configure(const XmlNode& node) {
    horizontal = node.attribute("horizontal").as_bool(false);
    // Vertical defaults to the opposite of horizontal: a view with neither attribute scrolls
    // vertically, and scrolling both ways has to be asked for.
    vertical = node.attribute("vertical").as_bool(!horizontal);
    clip = node.attribute("clip").as_bool(true);
    topAnchored = std::string(node.attribute("pivot").as_string("center")) == "top";
}
void ScrollView::Publish(FieldWriter& out) const {
    out.Field("dragging", m_dragging);
    if (GameObject* content = gameObject()->Child(0)) {
        out.Field("contentX", content->localPosition.x);
        out.Field("contentY", content->localPosition.y);
    }
}
bool ScrollView::ContainsLocal(Vec2 local) const {
    return InRect(local, gameObject()->size);
}
bool ScrollView::ContainsWorld(Vec2 world) const {
    Vec2 local;
    return gameObject()->WorldToLocal(world, local) && ContainsLocal(local);
}

void ScrollView::ScrollToStart() {
    GameObject* content = gameObject()->Child(0);
    if (!content) return;
    content->localPosition.x = 0;
    // Top-anchored content is placed by its upper edge, so its start is the view's upper edge,
    // half a height above the centre.
    content->localPosition.y = topAnchored ? gameObject()->size.y / 2 : 0;
}

// Only records where the pointer and the content were. The drag itself begins in Update once the
// pointer has moved far enough, so a short press can still be a click.
void ScrollView::FollowPress() {
    GameObject* content = gameObject()->Child(0);
    if (!content) return;
    m_pressed = true;
    m_pressWorld = Input::MouseWorld();
    m_contentStart = content->localPosition;
}

void ScrollView::Update(float) {
    if (!m_pressed) return;
    GameObject* content = gameObject()->Child(0);
    Vec2 now = Input::MouseWorld();
    // Measured from the press rather than from the last frame, so pulling past a limit and back
    // brings the content under the same point of the pointer again.
    Vec2 delta = now - m_pressWorld;
    // The distance counts in any direction, and once passed the drag lasts until release, even if
    // the pointer returns to its start.
    if (!m_dragging && std::hypot(delta.x, delta.y) > kDragThreshold) {
        m_dragging = true;
        for (auto& f : std::vector(m_onBegin)) f();
    }
    if (m_dragging && content) {
        Vec2 view = gameObject()->size, extent = content->size;
        Vec3 p = m_contentStart;
        // Centred content may move by half of what sticks out: 500 wide in a view of 300 gives
        // -100 to 100. Content smaller than the view gets 0 to 0 and stays put.
        if (horizontal)
            p.x = std::clamp(p.x + delta.x, std::min(0.f, (view.x - extent.x) / 2),
                             std::max(0.f, (extent.x - view.x) / 2));
        // Top-anchored content moves only upwards from its start: a view 400 high with content of
        // 1000 allows 200 to 800, where the last value brings the content's lower edge to the
        // view's.
        if (vertical && topAnchored)
            p.y = std::clamp(p.y + delta.y, view.y / 2,
                             view.y / 2 + std::max(0.f, extent.y - view.y));
        else if (vertical)
            p.y = std::clamp(p.y + delta.y, std::min(0.f, (view.y - extent.y) / 2),
                             std::max(0.f, (extent.y - view.y) / 2));
        content->localPosition = p;
    }
    // Checked after the move, so the release position still counts. The end listeners run only if
    // a drag began, which pairs each end with a begin.
    if (!Input::GetMouseButton()) {
        m_pressed = false;
        if (m_dragging) {
            m_dragging = false;
            for (auto& f : std::vector(m_onEnd)) f();
        }
    }
}

// ---- Line

void Line::Configure(const XmlNode& node) {
    // A specific width wins over the shared width attribute, which wins over the present value.
    startWidth =
        node.attribute("startWidth").as_float(node.attribute("width").as_float(startWidth));
    endWidth = node.attribute("endWidth").as_float(node.attribute("width").as_float(endWidth));
    useWorldSpace = node.attribute("world").as_bool(true);
    color = AttrColor(node, "color", color);
    for (auto p : LayoutPoints(*this, node.attribute("points").as_string()))
        positions.push_back({p.x, p.y, 0});
}

void Line::Publish(FieldWriter& out) const {
    out.Field("positionCount", static_cast<int>(positions.size()));
    out.Field("startWidth", startWidth);
    out.Field("endWidth", endWidth);
}

void Line::Draw(Painter& painter, const Affine& world, float alpha) {
    if (positions.empty()) return;
    std::vector<Vec2> points;
    points.reserve(positions.size());
    // The polyline is drawn in world units: world-space points go through unchanged and ignore the
    // object's transform, while local ones are transformed, and their widths are scaled to match.
    for (auto& p : positions) points.push_back(useWorldSpace ? p.xy() : world.Apply(p.xy()));
    Color c = color;
    c.a *= alpha;
    float scale = useWorldSpace ? 1 : world.ScaleX();
    painter.DrawPolyline(points, startWidth * scale, endWidth * scale, c);
}

// ---- ParticleEmitter

void ParticleEmitter::Configure(const XmlNode& node) {
    burstCount = node.attribute("burst").as_int(burstCount);
    duration = node.attribute("duration").as_float(duration);
    rate = node.attribute("rate").as_float(rate);
    speed = node.attribute("speed").as_float(speed);
    gravity = node.attribute("gravity").as_float(gravity);
    lifetime = node.attribute("lifetime").as_float(lifetime);
    pieceSize = node.attribute("pieceSize").as_float(pieceSize);
    spreadDeg = node.attribute("spread").as_float(spreadDeg);
    loop = node.attribute("loop").as_bool(false);
    std::istringstream in(node.attribute("colors").as_string(""));
    std::string token;
    // Colours are separated by white space, and tokens that do not parse are skipped.
    while (in >> token) {
        Color c;
        if (Color::Parse(token.c_str(), c)) colors.push_back(c);
    }
    // Emit picks from this list by index, so it must not stay empty.
    if (colors.empty())
        colors = {{1, 0.45f, 0.5f, 1},
                  {1, 0.8f, 0.3f, 1},
                  {0.45f, 0.8f, 0.55f, 1},
                  {0.4f, 0.65f, 1, 1},
                  {0.8f, 0.5f, 1, 1}};
    // Has to come last, because Play emits the first burst at once with the settings read above.
    if (node.attribute("playOnAwake").as_bool(false)) Play();
}

void ParticleEmitter::Publish(FieldWriter& out) const {
    out.Field("isPlaying", m_playing);
    out.Field("particleCount", static_cast<int>(m_pieces.size()));
}

// Restarts the clock and adds a new burst; pieces already in the air are kept.
void ParticleEmitter::Play() {
    m_playing = true;
    m_elapsed = 0;
    Emit(burstCount);
}
// Ends the emission only: living pieces fly on and fade in Update and Draw, while Clear removes
// them at once.
void ParticleEmitter::Stop() {
    m_playing = false;
}
void ParticleEmitter::Clear() {
    m_pieces.clear();
}

// Pieces leave around 90 degrees, straight up, turned by up to spreadDeg either way. Each draw
// from the shared generator shifts the ones after it, so adding, removing or reordering draws here
// changes every later random result of a repeatable run.
void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        // The shared generator keeps scripted runs repeatable.
        float angle = (90 + (Random::Range(-1000, 1001) / 1000.f) * spreadDeg) * 3.14159265f / 180;
        // Between 0.55 and about 1 times the set speed, so a burst spreads out instead of flying
        // as one front.
        float v = speed * (0.55f + Random::Range(0, 1000) / 2200.f);
        Piece p;
        p.pos = {Random::Range(-20, 21) * 1.f, 0};
        p.vel = {std::cos(angle) * v, std::sin(angle) * v};
        p.age = 0;
        p.life = lifetime * (0.7f + Random::Range(0, 1000) / 3300.f);
        p.angle = static_cast<float>(Random::Range(0, 360));
        p.spin = static_cast<float>(Random::Range(-540, 541));
        p.size = pieceSize * (0.7f + Random::Range(0, 1000) / 1700.f);
        // The bound handed to Range is the number of colours, so the index is valid only as long
        // as Range leaves its upper bound out.
        p.color =
            colors[static_cast<std::size_t>(Random::Range(0, static_cast<int>(colors.size())))];
        m_pieces.push_back(p);
    }
}

void ParticleEmitter::Update(float dt) {
    if (m_playing) {
        m_elapsed += dt;
        if (rate > 0) {
            // The fraction of a piece is carried over to the next frame. At a rate of 30 and 60
            // frames a second each frame adds 0.5, so a piece appears every second frame; without
            // the carry none ever would.
            m_carry += rate * dt;
            int n = static_cast<int>(m_carry);
            m_carry -= n;
            Emit(n);
        }
        if (m_elapsed >= duration) {
            // Looping goes through Play, so each round starts with its own burst.
            if (loop)
                Play();
            else
                m_playing = false;
        }
    }
    // Runs whether or not the emitter is playing, so that pieces outlive the emission. Pieces
    // emitted in this frame move along by the same step.
    for (auto& p : m_pieces) {
        p.age += dt;
        // Gravity is added to the upward speed, so it takes a negative value to make pieces fall.
        p.vel.y += gravity * dt;
        p.vel.x *= (1 - 0.8f * dt);
        p.pos = p.pos + p.vel * dt;
        p.angle += p.spin * dt;
    }
    m_pieces.erase(std::remove_if(m_pieces.begin(), m_pieces.end(),
                                  [](const Piece& p) { return p.age >= p.life; }),
                   m_pieces.end());
}

void ParticleEmitter::Draw(Painter& painter, const Affine& world, float alpha) {
    if (m_pieces.empty()) return;
    std::vector<Vec2> corners;
    std::vector<Color> tints;
    corners.reserve(m_pieces.size() * 4);
    for (auto& p : m_pieces) {
        // Full strength until the last half second of life, then a linear fade: with 0.25 s left
        // the piece is drawn at half alpha.
        float fade = std::clamp((p.life - p.age) / 0.5f, 0.f, 1.f);
        float r = p.angle * 3.14159265f / 180, cs = std::cos(r), sn = std::sin(r);
        float hw = p.size / 2, hh = p.size * 0.3f;
        // Only the centre goes through the transform; a scaled or rotated object moves its pieces
        // but does not resize or turn them.
        Vec2 c = world.Apply(p.pos);
        // Confetti: thin rectangles whose width flutters as they spin.
        float flutter = std::fabs(std::cos(p.age * 7 + p.angle));
        // The width swings between 40 and 100 percent, so a piece never thins out to nothing.
        hw *= 0.4f + 0.6f * flutter;
        // Half the width and half the height as vectors turned by the piece's angle; adding and
        // subtracting them gives the corners in order around the rectangle.
        Vec2 ex{cs * hw, sn * hw}, ey{-sn * hh, cs * hh};
        corners.push_back(c - ex + ey);
        corners.push_back(c + ex + ey);
        corners.push_back(c + ex - ey);
        corners.push_back(c - ex - ey);
        Color color = p.color;
        color.a *= alpha * fade;
        tints.push_back(color);
    }
    // All pieces go out in one call, with four corners for each tint; the two lists must stay in
    // step.
    painter.FillQuads(corners, tints);
}

// ---- Colliders

void BoxCollider::Configure(const XmlNode& node) {
    // -1 stands for a size not given. ContainsLocal looks at the width alone to decide, and then
    // uses the object's size, which also follows later changes of it.
    boxSize = {node.attribute("w").as_float(-1), node.attribute("h").as_float(-1)};
    offset = {node.attribute("ox").as_float(0), node.attribute("oy").as_float(0)};
    enabled = node.attribute("enabled").as_bool(true);
}
void BoxCollider::Publish(FieldWriter& out) const {
    out.Field("enabled", enabled);
}
bool BoxCollider::ContainsLocal(Vec2 local) const {
    Vec2 size = boxSize.x < 0 ? gameObject()->size : boxSize;
    return InRect(local, size, offset);
}

void CircleCollider::Configure(const XmlNode& node) {
    radius = node.attribute("radius").as_float(radius);
    offset = {node.attribute("ox").as_float(0), node.attribute("oy").as_float(0)};
}
void CircleCollider::Publish(FieldWriter& out) const {
    out.Field("radius", radius);
    out.Field("enabled", enabled);
}
bool CircleCollider::ContainsLocal(Vec2 local) const {
    float dx = local.x - offset.x, dy = local.y - offset.y;
    // The margin widens the reach, and a negative one counts as 0. Radius 30 with margin 10
    // reaches 40, so a point 24 across and 32 up, exactly 40 away, is still inside.
    const float reach = radius + std::max(margin, 0.f);
    return dx * dx + dy * dy <= reach * reach;
}
bool CircleCollider::OverlapPoint(Vec2 world) const {
    Vec2 local;
    return gameObject()->WorldToLocal(world, local) && ContainsLocal(local);
}

void PolygonCollider::Configure(const XmlNode& node) {
    paths.clear();
    for (auto path : node.children("Path"))
        paths.push_back(LayoutPoints(*this, path.text().as_string()));
    // The points attribute is a short form for a single path and is ignored when there are Path
    // children.
    if (paths.empty() && node.attribute("points"))
        paths.push_back(LayoutPoints(*this, node.attribute("points").as_string()));
}
void PolygonCollider::Publish(FieldWriter& out) const {
    out.Field("pathCount", static_cast<int>(paths.size()));
    out.Field("enabled", enabled);
}
// A ray to the right of the point flips INSIDE at each edge it crosses, over all paths together,
// so a path inside another cuts a hole. Points outside also count when they lie within the margin
// of an edge. An empty path is skipped, as its loop never starts.
bool PolygonCollider::ContainsLocal(Vec2 p) const {
    bool inside = false;
    bool nearEdge = false;
    // Without a positive margin the value is -1, which switches off the distance test below.
    const float margin2 = margin > 0 ? margin * margin : -1;
    for (auto& path : paths) {
        std::size_t n = path.size();
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vec2 &a = path[i], &b = path[j];
            // An edge counts only if its ends lie on different sides of the point's height. That
            // skips level edges, so the division is never by zero, and counts a corner shared by
            // two edges correctly.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
            if (margin2 > 0 && !nearEdge) {
                const Vec2 d = b - a;
                const float len2 = d.x * d.x + d.y * d.y;
                // How far along the edge the nearest point lies, held to its ends; an edge of no
                // length uses its first point. From (0,0) to (10,0), the point (4,3) gives t = 0.4
                // and a squared distance of 9, which a margin of 3 just accepts.
                const float t =
                    len2 > 0 ? std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2, 0.f, 1.f)
                             : 0.f;
                const Vec2 q = a + d * t - p;
                nearEdge = q.x * q.x + q.y * q.y <= margin2;
            }
        }
    }
    return inside || nearEdge;
}
bool PolygonCollider::OverlapPoint(Vec2 world) const {
    Vec2 local;
    return gameObject()->WorldToLocal(world, local) && ContainsLocal(local);
}

// Lists the sprites named by a layout's Image elements, each once, in the order they first appear,
// without building any objects. A layout that cannot be found or parsed gives an empty list.
std::vector<std::string> PicturesNamedInLayout(const std::string& scene) {
    std::vector<std::string> pictures;
    auto path = Resources::Find("Scenes/" + scene, {".xml"});
    if (!path) return pictures;
    std::ifstream in(*path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    XmlDocument doc;
    if (!doc.load_string(text.str().c_str())) return pictures;
    // A walk without recursion: the layout has not been checked for its depth yet.
    for (XmlNode node = doc.first_child(); node;) {
        if (std::strcmp(node.name(), "Image") == 0) {
            std::string sprite = node.attribute("sprite").as_string();
            if (!sprite.empty() &&
                std::find(pictures.begin(), pictures.end(), sprite) == pictures.end())
                pictures.push_back(sprite);
        }
        // Goes to children first, then to the next sibling, and otherwise climbs until an ancestor
        // has one. Climbing past the top gives a null node, which ends the walk.
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling()) node = node.parent();
        if (node) node = node.next_sibling();
    }
    return pictures;
}

// Later calls do nothing, so it may be called from more than one place. The "Image" name is also
// the element name that PicturesNamedInLayout looks for, so the two must change together.
void RegisterWidgetComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<PressArea>("PressArea");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<Dropdown>("Dropdown");
    ComponentRegistry::Register<ScrollView>("ScrollView");
    ComponentRegistry::Register<Line>("Line");
    ComponentRegistry::Register<ParticleEmitter>("ParticleEmitter");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<CircleCollider>("CircleCollider");
    ComponentRegistry::Register<PolygonCollider>("PolygonCollider");
}

}  // namespace eng
