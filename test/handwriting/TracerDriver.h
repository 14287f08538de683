#pragma once
// The handwriting screen's real writing box driven in this process: the screen opened on one kana
// set, the pointer pressed, moved one point a frame and released as a learner's finger or mouse
// would, and what the box made of it read back.
#include <string>
#include <vector>

#include "content/CNihongoRecordData.h"
#include "handwriting/CLineList.h"
#include "handwriting/StrokeTemplate.h"
#include "platform/widgets/PointerRouter.h"

namespace tracer_test {

struct SetChoice {
    int setNumber;
    int script;    // PracticeIsHiragana
    int category;  // PracticeCategoryNumber
};
extern const SetChoice kHandwritingSets[4];

// Needs the progress store, the resources (the built assets) and the components registered; the
// screen and the pointer hook are its own while it lives.
class TracerDriver {
  public:
    explicit TracerDriver(const SetChoice& set);
    ~TracerDriver();
    TracerDriver(const TracerDriver&) = delete;
    TracerDriver& operator=(const TracerDriver&) = delete;

    bool Ready() const { return m_tracer != nullptr; }
    // Shows kana INDEX of the set with its first stroke current.
    void Show(int index);
    // The stroke to be written next.
    int CurrentStroke() const { return m_tracer->m_nWriteCount; }
    // Makes stroke K current with nothing armed: the box as a fresh attempt at K finds it.
    void MakeCurrent(int k);
    // One attempt: pressed at the first point, one point a frame, released at the last (points
    // in the writing box's units).
    void Write(const std::vector<eng::Vec2>& points);
    // Write, and whether the box took the attempt as the current stroke.
    bool WriteAccepted(const std::vector<eng::Vec2>& points);
    // How often the shown kana has been completed.
    int Completions() const;
    void Frames(int count);
    CLineList& tracer() { return *m_tracer; }

  private:
    int m_set;
    eng::PointerRouter m_router;
    eng::GameObject* m_view = nullptr;
    CLineList* m_tracer = nullptr;
    CNihongoRecordData* m_record = nullptr;
};

}  // namespace tracer_test
