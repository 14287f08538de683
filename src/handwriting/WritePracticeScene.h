#pragma once
// Finding the handwriting screen's shared pieces by their object names.
#include <string>

#include "ui/ScreenObjects.h"

class CWritePracticeSceneEventManeger;
class CLineList;
class CDialogAlphaAnimation;
class CKoukokuManager;

namespace WritePracticeScene {
inline constexpr ScreenObjects kObjects{"handwriting screen"};
inline void LogMissing(const char* name, bool objectFound) {
    kObjects.LogMissing(name, objectFound);
}
CWritePracticeSceneEventManeger* EventManager();
CLineList* Tracer();
CDialogAlphaAnimation* DimLayer();
CKoukokuManager* Ads();
// The component T on the object NAME, or nullptr (logged) when either is missing.
template <class T>
T* ComponentOn(const char* name) {
    return kObjects.ComponentOn<T>(name);
}
void ScaleObject(const char* name, eng::Vec3 scale);
// Sets the text of the text widget on NAME (logged when there is none).
void SetText(const char* name, const std::string& text);
}  // namespace WritePracticeScene
