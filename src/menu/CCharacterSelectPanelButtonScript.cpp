#include "menu/CCharacterSelectPanelButtonScript.h"

#include <string>

#include "ads/CKoukokuManager.h"
#include "content/StoreKeys.h"
#include "menu/CMainMenuSceneEventManeger.h"
#include "menu/MainMenuScene.h"
#include "platform/store/ProgressStore.h"

using namespace MainMenuScene;

void CCharacterSelectPanelButtonScript::Start() {
    m_bClickAnimation = false;
    const std::string& name = gameObject()->name;
    char last = name.empty() ? '0' : name.back();
    m_nPanelNumber = last >= '0' && last <= '9' ? last - '0' : 0;
}

void CCharacterSelectPanelButtonScript::Publish(eng::FieldWriter& out) const {
    CPressButton::Publish(out);
    out.Field("m_nPanelNumber", m_nPanelNumber);
}

void CCharacterSelectPanelButtonScript::OnPointerDown() {
    auto* em = EventManager();
    if (m_bClickAnimation || !em || em->m_bSubMenuIsAnimation || em->m_bDialogOpen) return;
    if (!StartPressAnimation()) return;
    em->PlayAudio_ClickSound();
}

void CCharacterSelectPanelButtonScript::OnPressed() {
    auto* em = EventManager();
    // A drag of the list that began with this press takes it over.
    if (!em || em->m_bSubMenuIsAnimation) return;
    if (auto* ads = Ads()) ads->DestoryADS();
    auto& store = eng::ProgressStore::Instance();
    store.SetInt(StoreKeys::kPracticeIsHiragana, em->m_bSubMenuPage1_IsHiragana ? 1 : 2);
    store.SetInt(StoreKeys::kPracticeCategoryNumber, em->m_nSubMenuPage2_CategoryNumber);
    // The first kana of the row: ra and wa follow the three-kana ya row.
    int p = m_nPanelNumber;
    store.SetInt(StoreKeys::kNihongoPracticeStartNumber, p <= 7 ? 5 * p : 5 * p - 2);
    eng::World::Get().LoadScene("WritePracticeScene");
}
