#pragma once
// Finding the title screen's shared pieces by their object names.
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

class CLoginSceneEventManeger;
class CLoginSceneDialogBox;
class CDialogAlphaAnimation;
class CLoading;

namespace LoginScene {
inline constexpr const char* kSceneName = "LoginScene";
inline constexpr const char* kMainMenuScene = "MainMenuScene";
inline constexpr const char* kEventManager = "LoginSceneEventManeger";
inline constexpr const char* kLanguageList = "Dropdown";

// The component T on the object NAME, or nullptr (logged) when either is missing.
template <class T>
T* ComponentOn(const std::string& name) {
    eng::GameObject* o = eng::Find(name);
    T* component = o ? o->GetComponent<T>() : nullptr;
    if (!component)
        eng::Log::Warn("LoginScene: no " + std::string(o ? "component on " : "object ") + "\"" +
                       name + "\"");
    return component;
}

CLoginSceneEventManeger* EventManager();
CLoginSceneDialogBox* Dialog(const std::string& name);
CDialogAlphaAnimation* DimLayer();
CLoading* LoadingIndicator();
// The language list is hidden (disabled, shrunk to 0 in 0.2 s) while the title is busy and
// shown again (enabled, back to full size in 0.3 s) when it is idle.
void HideLanguageList(bool bShrink = true);
void ShowLanguageList();
}  // namespace LoginScene
