/*
 * Loads one kana's voice for a review list row and, when pressed, has the current result page play
 * it.
 */
#include "quiz/CResultSoundButtonScript.h"

#include "platform/engine/Log.h"
#include "quiz/ResultPage.h"

void CResultSoundButtonScript::Start() {
    m_bClickAnimation = false;
}

void CResultSoundButtonScript::Publish(eng::FieldWriter& out) const {
    CPressButton::Publish(out);
    out.Field("m_NihongoSound", m_NihongoSound.name());
}

// Must be called before a press can play this row's voice; a failed load is only logged and the
// button stays usable.
void CResultSoundButtonScript::setAudio(const std::string& strPath) {
    m_NihongoSound = eng::AudioClip::Load("raw/" + strPath);
    if (!m_NihongoSound.IsValid()) eng::Log::Warn("review list: no voice raw/" + strPath);
}

void CResultSoundButtonScript::OnPointerDown() {
    StartPressAnimation();
}

void CResultSoundButtonScript::OnPressed() {
    if (auto* result = TestScene::ResultPage()) result->PlayHatuon(m_NihongoSound);
}
