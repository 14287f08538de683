/*
 * Turns a stroke template into six parallel lists and answers lookups by stroke index from them. A
 * load empties the lists, keeps the template and fills all six together, so HasStroke, which looks
 * at the region list alone, also guards the other five. Guides have no list and are read from the
 * kept template.
 */
#include "handwriting/CKakijunManeger.h"

#include "platform/engine/Log.h"

void CKakijunManeger::Initialize() {
    m_PolygonObj.clear();
    m_StartMarkPositionList.clear();
    m_StartMarkOffsetList.clear();
    m_StartMarkRadiusList.clear();
    m_EndMarkPositionList.clear();
    m_EndMarkRadiusList.clear();
}

void CKakijunManeger::LoadPolygonColider2d(const std::string& strResourceName) {
    Initialize();
    // Dropped after Initialize has removed the pointers into it, so a failed load leaves neither
    // lists nor strokes of the previous kana.
    m_template = StrokeTemplate{};
    m_strResourceName = strResourceName;
    std::optional<StrokeTemplate> loaded = StrokeTemplate::Load(strResourceName);
    if (!loaded) {
        eng::Log::Warn("no strokes for " + strResourceName + ": the kana is shown without tracing");
        return;
    }
    // The lists point into the kept template, so it is stored before they are filled.
    m_template = std::move(*loaded);
    // Marks are copied but regions are kept by address, so m_template.strokes must not grow or be
    // replaced while m_PolygonObj is filled.
    for (const TemplateStroke& stroke : m_template.strokes) {
        m_PolygonObj.push_back(&stroke.region);
        m_StartMarkRadiusList.push_back(stroke.start.radius);
        m_StartMarkOffsetList.push_back(stroke.start.offset);
        m_StartMarkPositionList.push_back(stroke.start.position);
        m_EndMarkRadiusList.push_back(stroke.end.radius);
        m_EndMarkPositionList.push_back(stroke.end.position);
    }
}

const StrokeRegion& CKakijunManeger::getPolygonCollider(int nIndex) const {
    // The result is a reference, so the fallback must outlive the call. With 3 strokes loaded,
    // indexes -1 and 3 both get it.
    static const StrokeRegion kNoRegion;
    return HasStroke(nIndex) ? *m_PolygonObj[nIndex] : kNoRegion;
}

float CKakijunManeger::getStartMarkRadius(int nIndex) const {
    return HasStroke(nIndex) ? m_StartMarkRadiusList[nIndex] : 0.f;
}

eng::Vec2 CKakijunManeger::getStartMarkOffset(int nIndex) const {
    return HasStroke(nIndex) ? m_StartMarkOffsetList[nIndex] : eng::Vec2{};
}

eng::Vec3 CKakijunManeger::getStartMarkPosition(int nIndex) const {
    return HasStroke(nIndex) ? m_StartMarkPositionList[nIndex] : eng::Vec3{};
}

float CKakijunManeger::getEndMarkRadius(int nIndex) const {
    return HasStroke(nIndex) ? m_EndMarkRadiusList[nIndex] : 0.f;
}

eng::Vec3 CKakijunManeger::getEndMarkPosition(int nIndex) const {
    return HasStroke(nIndex) ? m_EndMarkPositionList[nIndex] : eng::Vec3{};
}

const std::vector<eng::Vec2>& CKakijunManeger::getGuide(int nIndex) const {
    static const std::vector<eng::Vec2> kNoGuide;
    // The template has one stroke for each listed region, so HasStroke bounds this index too.
    return HasStroke(nIndex) ? m_template.strokes[nIndex].guide : kNoGuide;
}

void CKakijunManeger::Publish(eng::FieldWriter& out) const {
    out.Field("m_strResourceName", m_strResourceName);
    out.Field("m_PolygonObj", static_cast<int>(m_PolygonObj.size()));
    out.Field("m_StartMarkPositionList", static_cast<int>(m_StartMarkPositionList.size()));
    out.Field("m_StartMarkOffsetList", static_cast<int>(m_StartMarkOffsetList.size()));
    out.Field("m_StartMarkRadiusList", static_cast<int>(m_StartMarkRadiusList.size()));
    out.Field("m_EndMarkPositionList", static_cast<int>(m_EndMarkPositionList.size()));
    out.Field("m_EndMarkRadiusList", static_cast<int>(m_EndMarkRadiusList.size()));
}
