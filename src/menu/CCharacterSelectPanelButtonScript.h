#pragma once
#include "ui/CPressButton.h"

// A row panel of the handwriting row list ("CharacterSelectPanel" + p): pressing it starts the
// handwriting screen at the row's first kana, unless the list was dragged meanwhile.
class CCharacterSelectPanelButtonScript : public CPressButton<CCharacterSelectPanelButtonScript> {
  public:
    const char* ClassName() const override { return "CCharacterSelectPanelButtonScript"; }
    void Start() override;
    void OnPointerDown() override;
    void Publish(eng::FieldWriter& out) const override;

    int m_nPanelNumber = 0;

  protected:
    void OnPressed() override;
};
