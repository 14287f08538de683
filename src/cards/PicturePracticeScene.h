#pragma once
// Finding the picture-card screen's shared pieces by their object names, and the small changes
// of objects that its components make again and again.
#include <string>

#include "platform/engine/Ease.h"
#include "platform/engine/World.h"

class CPicturePracticeSceneEventManeger;
class CDialogAlphaAnimation;
class CKoukokuManager;

namespace PicturePracticeScene {
inline constexpr const char* kSceneName = "PicturePracticeScene";

void LogMissing(const char* name, bool objectFound);
// The component T on the object NAME, or nullptr (logged) when either is missing.
template <class T>
T* ComponentOn(const char* name) {
    eng::GameObject* o = eng::Find(name);
    T* component = o ? o->GetComponent<T>() : nullptr;
    if (!component) LogMissing(name, o != nullptr);
    return component;
}
// The object NAME, or nullptr (logged).
eng::GameObject* ObjectNamed(const char* name);

CPicturePracticeSceneEventManeger* EventManager();
CDialogAlphaAnimation* DimLayer();
CKoukokuManager* Ads();

// Sets the scale at once, stopping a running scale tween that would undo it.
void ScaleNow(const char* name, float scale);
// Scales the object to SCALE over TIME seconds.
void ScaleOver(const char* name, float scale, float time, eng::Ease ease);
// The text of the text widget on NAME (logged when there is none).
void SetText(const char* name, const std::string& text);
}  // namespace PicturePracticeScene
