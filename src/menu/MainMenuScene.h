#pragma once
// Finding the main menu's shared pieces by their object names, and the small edits every menu
// component makes to them (texts, scales, pictures, alphas).
#include <string>

#include "platform/engine/World.h"

class CMainMenuSceneEventManeger;
class CMainMenuSceneCommonDiaogBox;
class CMainMenuUnlockAnimation;
class CDialogAlphaAnimation;
class CKoukokuManager;
class CLoading;
class CTsunaguObject;

namespace MainMenuScene {
inline constexpr const char* kSceneName = "MainMenuScene";

void LogMissing(const std::string& name, bool objectFound);
// The component T on the object NAME, or nullptr (logged) when either is missing.
template <class T>
T* ComponentOn(const std::string& name) {
    eng::GameObject* o = eng::Find(name);
    T* component = o ? o->GetComponent<T>() : nullptr;
    if (!component) LogMissing(name, o != nullptr);
    return component;
}
// The object NAME, or nullptr (logged).
eng::GameObject* Object(const std::string& name);

CMainMenuSceneEventManeger* EventManager();
CMainMenuSceneCommonDiaogBox* CommonDialog();
CMainMenuUnlockAnimation* Celebration();
CDialogAlphaAnimation* DimLayer();
CKoukokuManager* Ads();
CLoading* LoadingIndicator();
// The game-services client, kept from the title screen (or the layout's stand-in).
CTsunaguObject* Tsunagu();
bool SignedIn();

// The catalogue text ID of this screen.
std::string Text(const std::string& id);
void SetText(const std::string& name, const std::string& text);
void SetTextId(const std::string& name, const std::string& id);
// Scales NAME at once, stopping a scale tween that would undo it.
void Scale(const std::string& name, float scale);
// Whether the indicator NAME is shown: its x-scale is not 0.
bool IsShown(const std::string& name);
void SetSprite(const std::string& name, const std::string& sprite);
// The image of NAME becomes white with alpha A (the dimming of locked buttons).
void SetWhiteAlpha(const std::string& name, float alpha);
void SetGroupAlpha(const std::string& name, float alpha);
// Whether the touch shapes under the group NAME take touches: a page faded out must not catch
// the touches meant for the page shown in its place.
void SetGroupInteractable(const std::string& name, bool interactable);
// Enables or disables every touch shape of NAME.
void SetPressable(const std::string& name, bool pressable);

// "SubMenu_SecondPage_Hiragana_Text" or "..._Katakana_Text" in this screen's language.
std::string ScriptName(bool isHiragana);
// The script name, followed for the dakuon and youon categories by "-" and the category name.
std::string SetName(bool isHiragana, int category);

// Opens the common dialog.
void OpenDialog(int nDialogType, const std::string& strMessage, bool IsSingleButton);
// What a purchase opens, on a line of its own, over "Before_CoinShouhiShiteUnlock_Text" + PRICE +
// "CoinShouhiShiteUnlock_Text": the offer says what the coins buy.
std::string PurchaseMessage(const std::string& subject, int price);
}  // namespace MainMenuScene
