#pragma once
// Finding the handwriting screen's shared pieces by their object names.
#include <string>

#include "platform/engine/World.h"

class CWritePracticeSceneEventManeger;
class CLineList;
class CDialogAlphaAnimation;
class CKoukokuManager;

namespace WritePracticeScene {
void LogMissing(const char* name, bool objectFound);
CWritePracticeSceneEventManeger* EventManager();
CLineList* Tracer();
CDialogAlphaAnimation* DimLayer();
CKoukokuManager* Ads();
// The component T on the object NAME, or nullptr (logged) when either is missing.
template <class T>
T* ComponentOn(const char* name) {
    eng::GameObject* o = eng::Find(name);
    T* component = o ? o->GetComponent<T>() : nullptr;
    if (!component) LogMissing(name, o != nullptr);
    return component;
}
void ScaleObject(const char* name, eng::Vec3 scale);
// Sets the text of the text widget on NAME (logged when there is none).
void SetText(const char* name, const std::string& text);
}  // namespace WritePracticeScene
