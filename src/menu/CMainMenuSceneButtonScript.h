#pragma once
#include "ui/CPressButton.h"

// The main menu's buttons outside the submenu, each acting by the number its name gives it:
// start (1), the Test tab's arrows (2, 3), the time-challenge rank images (4, 5), the
// game-services icons (6, 7), the coin-video button (8) and the mute button (9).
class CMainMenuSceneButtonScript : public CPressButton<CMainMenuSceneButtonScript> {
  public:
    const char* ClassName() const override { return "CMainMenuSceneButtonScript"; }
    void Start() override;
    void OnPointerDown() override;
    void Publish(eng::FieldWriter& out) const override;

    void LoadSubPage();
    void ShowLeaderBoard(bool isHatuon);

    int m_nButtonNumber = 0;

  protected:
    void OnPressed() override;

  private:
    // Cross-fades the Test tab's sub-pages and swaps the arrows.
    void SwitchTestPage(const char* outPage, const char* inPage, const char* pressedArrow,
                        const char* otherArrow);
};
