#pragma once
// Finding the handwriting screen's shared pieces by their object names.
#include "platform/World.h"

class CWritePracticeSceneEventManeger;
class CLineList;
class CDialogAlphaAnimation;
class CKoukokuManager;

namespace WritePracticeScene {
CWritePracticeSceneEventManeger* EventManager();
CLineList* Tracer();
CDialogAlphaAnimation* DimLayer();
CKoukokuManager* Ads();
// The component T on the object NAME, or nullptr (logged) when either is missing.
template <class T>
T* ComponentOn(const char* name) {
    eng::GameObject* o = eng::Find(name);
    return o ? o->GetComponent<T>() : nullptr;
}
void ScaleObject(const char* name, eng::Vec3 scale);
}  // namespace WritePracticeScene
