#pragma once
#include "platform/engine/Object.h"

// The three tabs "Tab_Practice", "Tab_Test" and "Tab_Match": a press switches to the tab's page,
// or opens the dialog of the lock or purchase in the way.
class CTabButtonScript : public eng::Component {
  public:
    static constexpr int kPractice = 0, kTest = 1, kMatch = 2;
    static inline int m_nTabNumber = kPractice;  // the current tab, shared by the three

    const char* ClassName() const override { return "CTabButtonScript"; }
    void Start() override;
    void Publish(eng::FieldWriter& out) const override;
    void OnPointerDown() override;

    void ChangeTabButton(int nTabNumber);
    void TabImageScale(eng::GameObject* obj, bool IsNomal);

  private:
    int OwnTabNumber() const;
    void SwitchTo(int nTabNumber);
};
