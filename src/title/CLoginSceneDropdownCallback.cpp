/*
 * Connects the dropdown on the same object to a language change: Awake registers the handler, and
 * OnValueChanged checks the index, plays a sound, switches the language and has the title's texts
 * loaded again.
 */
#include "title/CLoginSceneDropdownCallback.h"

#include "content/CTextManeger.h"
#include "platform/widgets/Widgets.h"
#include "title/CLoginSceneEventManeger.h"
#include "title/CLoginSceneLoadManeger.h"
#include "title/LoginScene.h"

void CLoginSceneDropdownCallback::Awake() {
    if (auto* list = gameObject()->GetComponent<eng::Dropdown>())
        list->AddOnValueChanged([this](int result) { OnValueChanged(result); });
}

void CLoginSceneDropdownCallback::OnValueChanged(int result) {
    // The list holds the eleven languages; anything else is not a language to store.
    if (result < 0 || result >= CTextManeger::kLanguageCount) return;
    if (auto* em = LoginScene::EventManager()) em->PlayKira2Sound();
    // The language is switched before LoadTextData runs, so that the labels are loaded in the new
    // one.
    CTextManeger::setLanguage(result);
    if (auto* load = LoginScene::ComponentOn<CLoginSceneLoadManeger>("CLoadManeger"))
        load->LoadTextData();
}
