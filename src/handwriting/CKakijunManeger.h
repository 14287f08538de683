#pragma once
// The stroke template keeper of the handwriting screen: holds the template of the shown kana
// and hands the tracer the shapes of one stroke at a time, by stroke index (0 = first stroke).
#include <string>
#include <vector>

#include "handwriting/StrokeTemplate.h"
#include "platform/engine/Object.h"

class CKakijunManeger : public eng::Component {
  public:
    const char* ClassName() const override { return "CKakijunManeger"; }
    // The lists exist (empty) before any component starts, so the tracer may load at its own
    // start-up.
    void Awake() override { Initialize(); }
    void Publish(eng::FieldWriter& out) const override;

    // Empties the lists, then loads the template STRRESOURCENAME ("Kakujun/ka") and appends,
    // stroke by stroke, its region, start mark (radius, offset, position) and end mark (radius,
    // position). A missing or broken template is logged and leaves the lists empty.
    void LoadPolygonColider2d(const std::string& strResourceName);
    void Initialize();

    // The number of strokes loaded; a stroke index at or beyond it has no shapes.
    int GetStrokeCount() const { return static_cast<int>(m_PolygonObj.size()); }
    bool HasStroke(int nIndex) const { return nIndex >= 0 && nIndex < GetStrokeCount(); }

    // The entries of stroke NINDEX. For an index without a stroke (a template with fewer strokes
    // than the catalogue, or none loaded) they are harmless: a region without paths, which
    // contains no point, and zero marks.
    const StrokeRegion& getPolygonCollider(int nIndex) const;
    float getStartMarkRadius(int nIndex) const;
    eng::Vec2 getStartMarkOffset(int nIndex) const;
    eng::Vec3 getStartMarkPosition(int nIndex) const;
    float getEndMarkRadius(int nIndex) const;
    eng::Vec3 getEndMarkPosition(int nIndex) const;
    // The stroke's centreline from start to end (empty without a stroke), for showing how the
    // stroke is written.
    const std::vector<eng::Vec2>& getGuide(int nIndex) const;

    // The six lists, indexed by stroke index. The regions refer to the loaded template.
    std::vector<const StrokeRegion*> m_PolygonObj;
    std::vector<eng::Vec3> m_StartMarkPositionList;
    std::vector<eng::Vec2> m_StartMarkOffsetList;
    std::vector<float> m_StartMarkRadiusList;
    std::vector<eng::Vec3> m_EndMarkPositionList;
    std::vector<float> m_EndMarkRadiusList;

  private:
    StrokeTemplate m_template;
    std::string m_strResourceName;
};
