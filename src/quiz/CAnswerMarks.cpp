/*
 * Binds the tick and the cross to layout objects by name and lays them over answer buttons.
 * ShowAnswer clears both marks, then Place moves, sizes and activates those needed; Update copies
 * the scale of the button under a mark until Clear hides the mark. Start has to run first, since a
 * mark that has no object is skipped.
 */
#include "quiz/CAnswerMarks.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"
#include "platform/widgets/Widgets.h"

namespace {
// The badge sits this far in from the button's top right corner, clear of the kana in the middle.
constexpr float kBadgeInset = 34;
// The outline follows the button's edge this far inside it, round its corners of this radius.
constexpr float kOutlineInset = 4;
constexpr float kCornerRadius = 30;
constexpr int kCornerSteps = 6;

// A closed outline of a rounded rectangle of SIZE centred on the origin.
std::vector<eng::Vec3> RoundedOutline(eng::Vec2 size) {
    const float hx = size.x / 2 - kOutlineInset, hy = size.y / 2 - kOutlineInset;
    // The radius is capped by half the outline's width and height, so the arcs of a small button
    // cannot overlap. A 200 by 100 button gives hx 96, hy 46 and r 30.
    const float r = std::min({kCornerRadius, hx, hy});
    const eng::Vec2 centres[] = {
        {hx - r, hy - r}, {-hx + r, hy - r}, {-hx + r, -hy + r}, {hx - r, -hy + r}};
    std::vector<eng::Vec3> points;
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= kCornerSteps; ++step) {
            // The bracket counts quarter turns: corner 1, step 3 gives 1.5, or 135 degrees. Seven
            // points a corner make 28, and the straight edges come from joining one arc's end to
            // the next one's start.
            const float a = (corner + static_cast<float>(step) / kCornerSteps) * 3.14159265f / 2;
            points.push_back(
                {centres[corner].x + r * std::cos(a), centres[corner].y + r * std::sin(a), 0});
        }
    }
    points.push_back(points.front());
    return points;
}
}  // namespace

CAnswerMarks::Mark CAnswerMarks::Bind(const std::string& name) {
    Mark mark;
    mark.object = eng::Find(name);
    if (!mark.object) return mark;
    auto part = [&](const char* suffix) { return mark.object->FindDescendant(name + suffix); };
    if (eng::GameObject* tint = part("_Tint")) mark.tint = tint->GetComponent<eng::Image>();
    if (eng::GameObject* outline = part("_Outline"))
        mark.outline = outline->GetComponent<eng::Line>();
    mark.badge = part("_Badge");
    return mark;
}

void CAnswerMarks::Start() {
    m_Tick = Bind("AnswerMark_Tick");
    m_Cross = Bind("AnswerMark_Cross");
    Clear();
}

void CAnswerMarks::Publish(eng::FieldWriter& out) const {
    out.Field("m_strTickOn", m_strTickOn);
    out.Field("m_strCrossOn", m_strCrossOn);
}

void CAnswerMarks::Update(float) {
    // A mark shrinks and springs back with the pressed button under it.
    for (const Mark* mark : {&m_Tick, &m_Cross})
        if (mark->object && mark->button) mark->object->localScale = mark->button->localScale;
}

void CAnswerMarks::Place(Mark& mark, eng::GameObject* button) const {
    if (!mark.object || !button) return;
    mark.button = button;
    eng::Vec2 at;
    // If the position cannot be converted the mark stays hidden, because it is activated in the
    // last step.
    if (!gameObject()->WorldToLocal(button->WorldPosition(), at)) return;
    mark.object->localPosition = {at.x, at.y, 0};
    mark.object->size = button->size;
    if (mark.tint) mark.tint->gameObject()->size = button->size;
    if (mark.outline) mark.outline->positions = RoundedOutline(button->size);
    if (mark.badge)
        mark.badge->localPosition = {button->size.x / 2 - kBadgeInset,
                                     button->size.y / 2 - kBadgeInset, 0};
    mark.object->SetActive(true);
}

void CAnswerMarks::ShowAnswer(eng::GameObject* chosen, eng::GameObject* right) {
    Clear();
    if (right) {
        Place(m_Tick, right);
        m_strTickOn = right->name;
    }
    // A right choice needs no cross: its button already carries the tick.
    if (chosen && chosen != right) {
        Place(m_Cross, chosen);
        m_strCrossOn = chosen->name;
    }
}

void CAnswerMarks::Clear() {
    for (Mark* mark : {&m_Tick, &m_Cross}) {
        if (mark->object) mark->object->SetActive(false);
        mark->button = nullptr;
    }
    m_strTickOn.clear();
    m_strCrossOn.clear();
}
