/*
 * Gives the menu's components one way to find shared objects by name and edit them. The lookups
 * log a missing object or component and return null, and the setters built on them then do
 * nothing, so a layout lacking a piece leaves a warning rather than a crash. The text helpers
 * build names and purchase messages from the catalogue.
 */
#include "menu/MainMenuScene.h"

#include "ads/CKoukokuManager.h"
#include "content/CTextManeger.h"
#include "platform/engine/Log.h"
#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"
#include "title/CTsunaguObject.h"
#include "ui/CDialogAlphaAnimation.h"
#include "ui/CLoading.h"

namespace MainMenuScene {

// For "Loading" this logs "main menu: no object Loading", or "main menu: object Loading lacks the
// expected component" when the object exists.
void LogMissing(const std::string& name, bool objectFound) {
    eng::Log::Warn(std::string("main menu: ") + (objectFound ? "object " : "no object ") + name +
                   (objectFound ? " lacks the expected component" : ""));
}

eng::GameObject* Object(const std::string& name) {
    eng::GameObject* o = eng::Find(name);
    if (!o) LogMissing(name, false);
    return o;
}

CDialogAlphaAnimation* DimLayer() {
    return ComponentOn<CDialogAlphaAnimation>("Dialog");
}
CKoukokuManager* Ads() {
    return ComponentOn<CKoukokuManager>("AdsManager");
}
CLoading* LoadingIndicator() {
    return ComponentOn<CLoading>("Loading");
}
CTsunaguObject* Tsunagu() {
    return ComponentOn<CTsunaguObject>("TsunaguObject");
}
// A missing client counts as signed out, so callers need no null check.
bool SignedIn() {
    CTsunaguObject* client = Tsunagu();
    return client && client->m_bLogin;
}

std::string Text(const std::string& id) {
    return CTextManeger::GetTextObject(id);
}
void SetText(const std::string& name, const std::string& text) {
    if (auto* widget = ComponentOn<eng::Text>(name)) widget->SetText(text);
}
void SetTextId(const std::string& name, const std::string& id) {
    CTextManeger::SetTextObject(name, id);
}

// Scale 0 is how indicators are hidden, and IsShown reads that same x-scale back. Stopping the
// tween comes first, as a running one would overwrite the new value.
void Scale(const std::string& name, float scale) {
    if (eng::GameObject* o = Object(name)) {
        eng::World::Get().Tweens().StopOwnerChannel(*o, eng::Tweens::kScale);
        o->localScale = {scale, scale, 1};
    }
}
// A missing object counts as not shown.
bool IsShown(const std::string& name) {
    eng::GameObject* o = Object(name);
    return o && o->localScale.x != 0;
}
void SetSprite(const std::string& name, const std::string& sprite) {
    if (auto* image = ComponentOn<eng::Image>(name)) image->SetSprite(sprite);
}
// The whole colour is replaced, so any tint the image had is lost.
void SetWhiteAlpha(const std::string& name, float alpha) {
    if (auto* image = ComponentOn<eng::Image>(name)) image->SetColor({1, 1, 1, alpha});
}
// Only the look changes; a hidden group also needs SetGroupInteractable to stop taking touches.
void SetGroupAlpha(const std::string& name, float alpha) {
    if (auto* group = ComponentOn<eng::CanvasGroup>(name)) group->alpha = alpha;
}
void SetGroupInteractable(const std::string& name, bool interactable) {
    if (auto* group = ComponentOn<eng::CanvasGroup>(name)) group->interactable = interactable;
}
// Goes through all components because an object may carry several touch shapes; the others keep
// their enabled state.
void SetPressable(const std::string& name, bool pressable) {
    if (eng::GameObject* o = Object(name))
        for (auto& c : o->Components())
            if (c->IsTouchShape()) c->enabled = pressable;
}

std::string ScriptName(bool isHiragana) {
    return Text(isHiragana ? "SubMenu_SecondPage_Hiragana_Text"
                           : "SubMenu_SecondPage_Katakana_Text");
}
// Category 2 gives the script name, "-" and the dakuon text, and 3 does the same with youon; any
// other number gives the script name alone.
std::string SetName(bool isHiragana, int category) {
    std::string name = ScriptName(isHiragana);
    if (category == 2 || category == 3) {
        name += '-';
        name += Text(category == 2 ? "SubMenu_SecondPage_Dakuon_Text"
                                   : "SubMenu_SecondPage_Youon_Text");
    }
    return name;
}

// With price 50 the second line is the "Before" text, 50 and the closing text, joined without
// added spaces, so any spacing must come from the catalogue.
std::string PurchaseMessage(const std::string& subject, int price) {
    return subject + "\n" + Text("Before_CoinShouhiShiteUnlock_Text") + std::to_string(price) +
           Text("CoinShouhiShiteUnlock_Text");
}

}  // namespace MainMenuScene
