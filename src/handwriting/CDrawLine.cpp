/*
 * Keeps one accepted stroke on screen: Awake fetches or adds a world-space line, and currentValue
 * replaces the points and the line together, so both stay equal.
 */
#include "handwriting/CDrawLine.h"

#include "platform/widgets/Widgets.h"

void CDrawLine::Awake() {
    line = gameObject()->GetComponent<eng::Line>();
    if (!line) line = gameObject()->AddComponent<eng::Line>();
    line->useWorldSpace = true;
    line->startWidth = line->endWidth = 20;
    line->positions.clear();
}

void CDrawLine::Publish(eng::FieldWriter& out) const {
    out.Field("pointCount", static_cast<int>(pointsList.size()));
}

void CDrawLine::currentValue(const std::vector<eng::Vec3>& pList) {
    pointsList = pList;
    if (line) line->positions = pList;
}
