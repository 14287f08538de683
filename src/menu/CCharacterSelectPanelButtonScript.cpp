#include "menu/CCharacterSelectPanelButtonScript.h"

#include <algorithm>
#include <string>

#include "ads/CKoukokuManager.h"
#include "content/KanaSets.h"
#include "content/ScreenHandOff.h"
#include "content/StoreKeys.h"
#include "menu/CMainMenuSceneEventManeger.h"
#include "menu/MainMenuScene.h"
#include "platform/store/ProgressStore.h"
#include "platform/widgets/Widgets.h"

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
    // What the row shows, for scripts: its kana, its cells' kana and romanizations joined by
    // "|" (an empty cell shows nothing), and whether the cover of its badge is off.
    const eng::GameObject* panel = gameObject();
    if (panel->ChildCount() < 9) return;
    const auto text = [](const eng::GameObject* o) {
        auto* widget = o ? o->GetComponent<eng::Text>() : nullptr;
        return widget ? widget->text() : std::string();
    };
    std::string kana, romaji;
    for (std::size_t c = 2; c <= 6; ++c) {
        const eng::GameObject* cell = panel->Child(c);
        if (c > 2) kana += "|", romaji += "|";
        if (cell->ChildCount() < 2) continue;
        romaji += text(cell->Child(0));
        kana += text(cell->Child(1));
    }
    out.Field("label", text(panel->Child(0)));
    out.Field("kana", kana);
    out.Field("romaji", romaji);
    out.Field("cleared", panel->Child(7)->localScale.x == 0 && panel->Child(8)->localScale.x == 0);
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
    ScreenHandOff row = ScreenHandOff::ForScript(em->m_bSubMenuPage1_IsHiragana,
                                                 em->m_nSubMenuPage2_CategoryNumber);
    // The first kana of the panel's row (the panels are the set's rows in order).
    const int set = KanaSetNumber(*row.script, *row.category);
    row.startKana = std::max(0, KanaRowFirstIndex(set, m_nPanelNumber));
    WriteHandOff(row);
    eng::World::Get().LoadScene("WritePracticeScene");
}
