#pragma once
// Finding the picture-card screen's shared pieces by their object names, and the small changes
// of objects that its components make again and again.
#include <string>

#include "platform/engine/Ease.h"
#include "ui/ScreenObjects.h"

class CPicturePracticeSceneEventManeger;
class CDialogAlphaAnimation;
class CKoukokuManager;

namespace PicturePracticeScene {
inline constexpr const char* kSceneName = "PicturePracticeScene";
inline constexpr ScreenObjects kObjects{"picture-card screen"};

template <class T>
T* ComponentOn(const char* name) {
    return kObjects.ComponentOn<T>(name);
}
inline eng::GameObject* ObjectNamed(const char* name) {
    return kObjects.ObjectNamed(name);
}
inline void LogMissing(const char* name, bool objectFound) {
    kObjects.LogMissing(name, objectFound);
}
inline void SetText(const char* name, const std::string& text) {
    kObjects.SetText(name, text);
}
inline void ScaleNow(const char* name, float scale) {
    kObjects.ScaleNow(name, {scale, scale, scale});
}
// Scales the object to SCALE over TIME seconds.
void ScaleOver(const char* name, float scale, float time, eng::Ease ease);

CPicturePracticeSceneEventManeger* EventManager();
CDialogAlphaAnimation* DimLayer();
CKoukokuManager* Ads();
}  // namespace PicturePracticeScene
