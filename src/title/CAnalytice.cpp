#include "title/CAnalytice.h"

#include "platform/os/Device.h"

void CAnalytice::Start() {
    const int width = eng::Device::ScreenWidth();
    const int height = eng::Device::ScreenHeight();
    // The camera letterboxes the fixed canvas, which already keeps the whole width on screen;
    // the choice is recorded so that the layout's scaling can be checked.
    if (width > 0 && static_cast<float>(height) / static_cast<float>(width) > kTallRatio)
        m_fMatchWidthOrHeight = 0;
}

void CAnalytice::Publish(eng::FieldWriter& out) const {
    out.Field("m_fMatchWidthOrHeight", m_fMatchWidthOrHeight);
}
