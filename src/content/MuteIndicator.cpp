/*
 * Turns the stored effects volume into a sprite and a scale on the component's object. Start and
 * later callers both go through Refresh, which keeps the state it found for Publish.
 */
#include "content/MuteIndicator.h"

#include "content/StoreKeys.h"
#include "platform/engine/Xml.h"
#include "platform/store/ProgressStore.h"
#include "platform/widgets/Widgets.h"

bool EffectSoundsMuted() {
    return eng::ProgressStore::Instance().GetInt(StoreKeys::kWritePracticeKoukaonVolume,
                                                 StoreKeys::kDefaultKoukaonVolume) <= 0;
}

void MuteIndicator::Configure(const eng::XmlNode& node) {
    m_soundSprite = node.attribute("soundSprite").as_string();
    m_mutedSprite = node.attribute("mutedSprite").as_string();
}

void MuteIndicator::Start() {
    Refresh();
}

void MuteIndicator::Publish(eng::FieldWriter& out) const {
    out.Field("muted", m_bMuted);
}

void MuteIndicator::Refresh() {
    m_bMuted = EffectSoundsMuted();
    const std::string& sprite = m_bMuted ? m_mutedSprite : m_soundSprite;
    if (auto* image = gameObject()->GetComponent<eng::Image>()) {
        if (!sprite.empty()) image->SetSprite(sprite);
    }
    // With no sprite name for the current state the image keeps its old sprite and is scaled to
    // nothing; a later Refresh that has a name scales it back to 1.
    const float scale = sprite.empty() ? 0.f : 1.f;
    gameObject()->localScale = {scale, scale, 1};
}
