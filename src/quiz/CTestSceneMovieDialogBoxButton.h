#pragma once
#include "ui/CPressButton.h"

// The retry offer's two buttons: "DialogBox_Movie_OK_Button" plays the rewarded video,
// "DialogBox_Movie_Cancle_Button" declines and shows the result page.
class CTestSceneMovieDialogBoxButton : public CPressButton<CTestSceneMovieDialogBoxButton> {
  public:
    const char* ClassName() const override { return "CTestSceneMovieDialogBoxButton"; }
    void Start() override;
    void OnPointerDown() override;

  protected:
    void OnPressed() override;
};
