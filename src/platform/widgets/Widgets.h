#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace eng {

class Painter;

// A component that draws itself in its object's rect (centred on the object, `size` wide).
class Widget : public Component {
  public:
    virtual void Draw(Painter& painter, const Affine& world, float alpha) = 0;
    // Drawn after every object, on top (open drop-down lists).
    virtual void DrawOverlay(Painter& painter) {}
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// Text with the markup <color=#RRGGBBAA>, <color=#RRGGBB> and <size=N>, wrapped to the rect.
// Fonts: "sans" (interface text, every script), "klee" (textbook kana).
class Text : public Widget {
  public:
    const char* ClassName() const override { return "Text"; }
    void Configure(const XmlNode& node) override;
    void Publish(FieldWriter& out) const override;
    void Draw(Painter& painter, const Affine& world, float alpha) override;

    const std::string& text() const { return m_text; }
    void SetText(const std::string& text) { m_text = text; }
    // The texts this one is likely to show next, laid out ahead from its next draw on; each call
    // replaces the last one's list.
    void SetNextTexts(std::vector<std::string> texts) { m_nextTexts = std::move(texts); }
    int fontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size; }
    Color color() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    void SetAlignment(HAlign h, VAlign v) {
        m_hAlign = h;
        m_vAlign = v;
    }
    void SetFont(const std::string& font) { m_font = font; }
    // The text without markup, as a reader sees it.
    std::string PlainText() const;
    // The size the last draw used: smaller than fontSize() when a shrinking text had to fit.
    int drawnFontSize() const { return m_drawnFontSize; }

  private:
    std::string m_text;
    std::vector<std::string> m_nextTexts;
    std::string m_font = "sans";
    int m_fontSize = 32;
    Color m_color{0.2f, 0.2f, 0.25f, 1};
    HAlign m_hAlign = HAlign::Center;
    VAlign m_vAlign = VAlign::Middle;
    bool m_bold = false;
    bool m_wrap = true;
    // shrink="true": a line wider than the rect is drawn smaller, so that it fits (a balance
    // that grows a digit stays inside its box).
    bool m_shrink = false;
    int m_drawnFontSize = 0;
    Color m_outline{0, 0, 0, 0};
};

// A picture by resource path, or a drawn shape (rect, rounded panel, circle) in its colour.
class Image : public Widget {
  public:
    enum class Shape { Sprite, Rect, Rounded, Circle, Star, Rays };
    const char* ClassName() const override { return "Image"; }
    void Configure(const XmlNode& node) override;
    void Publish(FieldWriter& out) const override;
    void Draw(Painter& painter, const Affine& world, float alpha) override;

    const std::string& sprite() const { return m_sprite; }
    // An empty path clears the picture. A missing resource is logged and shows nothing.
    void SetSprite(const std::string& resourcePath);
    // The pictures this image is likely to show next, decoded ahead from its next draw on; each
    // call replaces the last one's list.
    void SetNextSprites(std::vector<std::string> resourcePaths) {
        m_nextSprites = std::move(resourcePaths);
    }
    Color color() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    void SetAlpha(float alpha) { m_color.a = alpha; }
    float fillAmount() const { return m_fill; }
    void SetFillAmount(float fill) { m_fill = fill < 0 ? 0 : (fill > 1 ? 1 : fill); }
    void SetShape(Shape shape) { m_shape = shape; }
    void SetCornerRadius(float radius) { m_radius = radius; }
    void SetPreserveAspect(bool preserve) { m_preserveAspect = preserve; }

  private:
    // The border of a see-through circle of SIZE at AT: a ring just inside its edge.
    void DrawRing(Painter& painter, const Affine& at, Vec2 size, Color color) const;
    std::string m_sprite;
    Shape m_shape = Shape::Rect;
    Color m_color;
    float m_radius = 24;
    float m_fill = 1;
    bool m_preserveAspect = true;
    Color m_border{0, 0, 0, 0};
    float m_borderWidth = 0;
    Color m_shadow{0, 0, 0, 0};
    bool m_fitCollider = false;  // drawn as wide as the circle collider on the same object
    std::string m_mirror;        // shows the picture of that object's image (a second view of it)
    std::vector<std::string> m_nextSprites;
};

// Multiplies the alpha of its object's subtree; can stop its subtree's touch shapes.
class CanvasGroup : public Component {
  public:
    const char* ClassName() const override { return "CanvasGroup"; }
    void Configure(const XmlNode& node) override;
    void Publish(FieldWriter& out) const override;
    float alpha = 1;
    bool interactable = true;
};

// A touch shape whose presses call listeners (buttons built in layouts without a behaviour).
class PressArea : public Component {
  public:
    const char* ClassName() const override { return "PressArea"; }
    void Configure(const XmlNode& node) override;
    void Publish(FieldWriter& out) const override;
    bool IsTouchShape() const override { return true; }
    bool ContainsLocal(Vec2 local) const override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnPointerCancel() override;
    void AddOnDown(std::function<void()> listener) { m_onDown.push_back(std::move(listener)); }
    void AddOnClick(std::function<void()> listener) { m_onClick.push_back(std::move(listener)); }
    bool interactable = true;

  private:
    std::vector<std::function<void()>> m_onDown, m_onClick;
    bool m_pressed = false;
};

// A horizontal slider: track, fill and handle; dragging or tapping the track moves the value.
class Slider : public Widget {
  public:
    const char* ClassName() const override { return "Slider"; }
    void Configure(const XmlNode& node) override;
    void Publish(FieldWriter& out) const override;
    void Draw(Painter& painter, const Affine& world, float alpha) override;
    bool IsTouchShape() const override { return true; }
    bool ContainsLocal(Vec2 local) const override;
    void OnPointerDown() override;
    // Takes the value where the finger lets go, before later components hear the release.
    void OnPointerUp() override;
    void Update(float dt) override;

    float value() const { return m_value; }
    // Clamps (and rounds for whole numbers); listeners hear only real changes unless NOTIFY is
    // false, which sets silently.
    void SetValue(float value, bool notify = true);
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    void AddOnValueChanged(std::function<void(float)> listener) {
        m_listeners.push_back(std::move(listener));
    }

  private:
    void DragTo(Vec2 local);
    float m_value = 0;
    bool m_dragging = false;
    Color m_track{0.85f, 0.85f, 0.9f, 1}, m_fill{1.f, 0.6f, 0.5f, 1}, m_handle{1, 1, 1, 1};
    std::vector<std::function<void(float)>> m_listeners;
};

// A drop-down list: shows the chosen option; a tap opens the list above everything. The open
// list stays on the canvas: it hangs below the box, or stands above it when only there is room,
// and a list too long for either side is laid out in columns, so every option can be tapped.
class Dropdown : public Widget {
  public:
    const char* ClassName() const override { return "Dropdown"; }
    void Configure(const XmlNode& node) override;
    void Publish(FieldWriter& out) const override;
    void Draw(Painter& painter, const Affine& world, float alpha) override;
    void DrawOverlay(Painter& painter) override;
    bool IsTouchShape() const override { return true; }
    bool ContainsLocal(Vec2 local) const override;
    void OnPointerDown() override;
    void Update(float dt) override;

    int value() const { return m_value; }
    void SetValue(int value, bool notify = true);
    std::vector<std::string> options;
    bool interactable = true;
    bool IsOpen() const { return m_open; }
    void AddOnValueChanged(std::function<void(int)> listener) {
        m_listeners.push_back(std::move(listener));
    }
    // The world rect of option I while open (for scripts and hit tests).
    bool OptionWorldCenter(int index, Vec2& world) const;
    // The size of one option's cell in the open list, in the box's units.
    Vec2 OptionSize() const;

  private:
    // Where the open list goes, in the box's units: its columns and rows, which side of the box
    // it hangs from and how far its left edge lies from the box's centre.
    struct ListLayout {
        int columns = 1, rows = 0;
        bool above = false;
        float columnWidth = 0, left = 0;
    };
    ListLayout Layout() const;
    // The open list's outline (its centre and size, in the box's units).
    void ListRect(const ListLayout& layout, Vec2& center, Vec2& size) const;

    int m_value = 0;
    bool m_open = false;
    bool m_openedThisPress = false;
    float m_itemHeight = 64;
    int m_fontSize = 30;
    Affine m_lastWorld;
    std::vector<std::function<void(int)>> m_listeners;
};

// Moves its first child (the content) by dragging, vertically or horizontally. A drag may
// begin on the content's own touch shapes (the buttons of a list): the pointer router lets the
// view follow every press inside it, and once the finger has moved far enough to be a drag the
// pressed button's press is cancelled, so a drag moves the list and presses nothing. The view
// shows and answers touches of its content only inside its own rect (clip="false" lets the
// content overflow). With pivot="top" the content's origin is its top edge, as a list laid out
// downwards from its first row is; at rest that edge lies on the view's top edge.
class ScrollView : public Component {
  public:
    static constexpr float kDragThreshold = 12;  // canvas units the finger moves before a drag

    const char* ClassName() const override { return "ScrollView"; }
    void Configure(const XmlNode& node) override;
    void Publish(FieldWriter& out) const override;
    bool IsTouchShape() const override { return true; }
    bool ContainsLocal(Vec2 local) const override;
    void OnPointerDown() override { FollowPress(); }
    void Update(float dt) override;
    void AddOnBeginDrag(std::function<void()> listener) {
        m_onBegin.push_back(std::move(listener));
    }
    void AddOnEndDrag(std::function<void()> listener) { m_onEnd.push_back(std::move(listener)); }
    // Starts following the pointer pressed now, on the view or on its content.
    void FollowPress();
    // Whether a world point lies inside the view's rect.
    bool ContainsWorld(Vec2 world) const;
    bool horizontal = false;
    bool vertical = true;
    bool clip = true;
    bool topAnchored = false;
    // Puts the content back at its resting place (a rebuilt list starts at its first row).
    void ScrollToStart();
    bool IsDragging() const { return m_dragging; }

  private:
    bool m_pressed = false;
    bool m_dragging = false;
    Vec2 m_pressWorld;
    Vec3 m_contentStart;
    std::vector<std::function<void()>> m_onBegin, m_onEnd;
};

// A polyline of a width with round joins, in world or local coordinates.
class Line : public Widget {
  public:
    const char* ClassName() const override { return "Line"; }
    void Configure(const XmlNode& node) override;
    void Publish(FieldWriter& out) const override;
    void Draw(Painter& painter, const Affine& world, float alpha) override;
    std::vector<Vec3> positions;
    void SetPositionCount(std::size_t count) { positions.resize(count); }
    std::size_t positionCount() const { return positions.size(); }
    void SetPosition(std::size_t index, Vec3 p) {
        if (index < positions.size()) positions[index] = p;
    }
    float startWidth = 20, endWidth = 20;
    bool useWorldSpace = true;
    Color color{0.15f, 0.15f, 0.2f, 1};
};

// Confetti and sparkles: bursts of small coloured pieces under gravity.
class ParticleEmitter : public Widget {
  public:
    const char* ClassName() const override { return "ParticleEmitter"; }
    void Configure(const XmlNode& node) override;
    void Publish(FieldWriter& out) const override;
    void Draw(Painter& painter, const Affine& world, float alpha) override;
    void Update(float dt) override;
    void Play();
    void Stop();  // stops emitting; live pieces fade out
    void Clear();
    bool IsPlaying() const { return m_playing; }
    std::size_t LiveCount() const { return m_pieces.size(); }

    int burstCount = 80;
    float duration = 1.5f;  // seconds of emission
    float rate = 0;         // pieces per second while playing (besides the burst)
    float speed = 600, gravity = -900, lifetime = 2.5f, pieceSize = 14;
    float spreadDeg = 70;  // half-angle around straight up
    bool loop = false;
    std::vector<Color> colors;

  private:
    struct Piece {
        Vec2 pos, vel;
        float age, life, angle, spin, size;
        Color color;
    };
    void Emit(int count);
    std::vector<Piece> m_pieces;
    bool m_playing = false;
    float m_elapsed = 0, m_carry = 0;
};

// Touch shapes. Point tests are in the object's local units.
class BoxCollider : public Component {
  public:
    const char* ClassName() const override { return "BoxCollider"; }
    void Configure(const XmlNode& node) override;
    void Publish(FieldWriter& out) const override;
    bool IsTouchShape() const override { return true; }
    bool ContainsLocal(Vec2 local) const override;
    Vec2 boxSize{-1, -1};  // negative: the object's size
    Vec2 offset;
};

class CircleCollider : public Component {
  public:
    const char* ClassName() const override { return "CircleCollider"; }
    void Configure(const XmlNode& node) override;
    void Publish(FieldWriter& out) const override;
    bool IsTouchShape() const override { return true; }
    bool ContainsLocal(Vec2 local) const override;
    // Whether a world point is inside (the tracer's start and end tests).
    bool OverlapPoint(Vec2 world) const;
    float radius = 50;
    Vec2 offset;
    // How far outside the circle a point still counts as on it: a fingertip's contact.
    float margin = 0;
};

class PolygonCollider : public Component {
  public:
    const char* ClassName() const override { return "PolygonCollider"; }
    void Configure(const XmlNode& node) override;
    void Publish(FieldWriter& out) const override;
    bool IsTouchShape() const override { return true; }
    bool ContainsLocal(Vec2 local) const override;
    bool OverlapPoint(Vec2 world) const;
    void SetPathCount(std::size_t count) { paths.resize(count); }
    std::size_t pathCount() const { return paths.size(); }
    void SetPath(std::size_t index, std::vector<Vec2> points) {
        if (index < paths.size()) paths[index] = std::move(points);
    }
    // Even-odd over all paths: the first is the outline, later ones may cut holes.
    std::vector<std::vector<Vec2>> paths;
    // How far outside the outline (or into a hole) a point still counts as on the shape: a
    // fingertip's contact.
    float margin = 0;
};

// Makes the widget and collider classes known to layouts by their class names; idempotent.
void RegisterWidgetComponents();

// The pictures the Image objects of screen layout SCENE name, in layout order; none for a
// layout that is missing or malformed (its loading reports that). Safe on any thread.
std::vector<std::string> PicturesNamedInLayout(const std::string& scene);

}  // namespace eng
