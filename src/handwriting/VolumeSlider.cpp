/*
 * Start loads the stored volume, falling back to the constructor's default, and then tracks the
 * slider in memory only.
 */
#include "handwriting/VolumeSlider.h"

#include "platform/store/ProgressStore.h"
#include "platform/widgets/Widgets.h"

void VolumeSlider::Start() {
    m_nVolume = eng::ProgressStore::Instance().GetInt(m_key, m_nVolume);
    slider = gameObject()->GetComponent<eng::Slider>();
    if (!slider) return;
    slider->SetValue(static_cast<float>(m_nVolume), false);
    // Attached after the initial SetValue; the cast drops fractions, so 7.9 becomes 7.
    slider->AddOnValueChanged([this](float value) { m_nVolume = static_cast<int>(value); });
}

void VolumeSlider::Publish(eng::FieldWriter& out) const {
    out.Field("m_nVolume", m_nVolume);
}
