#pragma once
// Finding the test screen's shared pieces by their object names, and the small changes of
// objects that its components make all the time.
#include <string>

#include "ui/ScreenObjects.h"

class CTestSceneEventManeger;
class CQuestionList;
class CDialogAlphaAnimation;
class CKoukokuManager;

namespace TestScene {
inline constexpr const char* kSceneName = "TestScene";
inline constexpr ScreenObjects kObjects{"test screen"};
inline void LogMissing(const char* name, bool objectFound) {
    kObjects.LogMissing(name, objectFound);
}
// The component T on the object NAME, or nullptr (logged) when either is missing.
template <class T>
T* ComponentOn(const char* name) {
    return kObjects.ComponentOn<T>(name);
}
// The object NAME, or nullptr (logged).
inline eng::GameObject* ObjectNamed(const char* name) {
    return kObjects.ObjectNamed(name);
}

// Defined with the classes they find (CTestSceneEventManeger.cpp, CQuestionList.cpp).
CTestSceneEventManeger* EventManager();
CQuestionList* Questions();
CDialogAlphaAnimation* DimLayer();
CKoukokuManager* Ads();

// Sets the scale at once, stopping a running scale tween that would undo it.
void ScaleObject(const char* name, eng::Vec3 scale);
void ScaleObject(const char* name, float scale);
// The text of the text widget on NAME (logged when there is none).
void SetText(const char* name, const std::string& text);
void SetTextAndSize(const char* name, const std::string& text, int fontSize);
}  // namespace TestScene
