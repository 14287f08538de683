/*
 * Checks on each update whether the store is failing to save and shows or hides a panel below its
 * own object to match. The text is set again only when the screen or the language differs from the
 * one last labelled.
 */
#include "content/SaveFailedNotice.h"

#include "content/CTextManeger.h"
#include "platform/engine/World.h"
#include "platform/store/ProgressStore.h"

namespace {
constexpr const char* kPanelName = "SaveFailedNotice_Panel";
constexpr const char* kTextName = "SaveFailedNotice_Text";
}  // namespace

void SaveFailedNotice::Ensure() {
    if (!eng::Find(kObjectName)) eng::World::Get().Instantiate("Prefabs/SaveFailedNotice");
}

void SaveFailedNotice::Update(float) {
    const bool failing = eng::ProgressStore::Instance().SaveFailing();
    eng::GameObject* panel = gameObject()->FindDescendant(kPanelName);
    if (!panel) return;
    if (failing && CTextManeger::IsLoaded()) {
        // The text comes from the open screen's section, in the language chosen now.
        const std::string labelFor = eng::World::Get().ActiveSceneName() + "/" +
                                     std::to_string(CTextManeger::LanguageNumber());
        if (labelFor != m_strLabelledFor) {
            CTextManeger::SetTextObject(kTextName, "SaveFailedNotice_Text");
            m_strLabelledFor = labelFor;
        }
    }
    // Until a text has been set once the panel stays hidden, so it never appears unlabelled by
    // this code. After that it can show even while the texts are not loaded.
    m_bShown = failing && !m_strLabelledFor.empty();
    panel->SetActive(m_bShown);
}

void SaveFailedNotice::Publish(eng::FieldWriter& out) const {
    out.Field("m_bShown", m_bShown);
}
