#pragma once
#include <string>

#include "platform/engine/Object.h"

// A small notice at the foot of every screen while the progress store cannot write its file, so
// that the learner knows what they do is not saved yet (it is kept in memory and written by the
// next flush that succeeds). It goes as soon as a flush succeeds.
class SaveFailedNotice : public eng::Component {
  public:
    static constexpr const char* kObjectName = "SaveFailedNotice";

    // Puts the notice among the objects kept across screens, unless it is there already.
    static void Ensure();

    const char* ClassName() const override { return "SaveFailedNotice"; }
    void Update(float dt) override;
    void Publish(eng::FieldWriter& out) const override;

  private:
    bool m_bShown = false;
    std::string m_strLabelledFor;  // the screen and language of the text shown
};
