#pragma once
// A button of the house-ad panel: its touch shape reports the press to the panel's download
// ("MiniikuButtonEvent") or close ("TojiruButtonEvent") handler, as the panel's layout binds it.
#include <string>

#include "platform/engine/Object.h"

class CLoginSceneInAppAdsButton : public eng::Component {
  public:
    const char* ClassName() const override { return "CLoginSceneInAppAdsButton"; }
    void Configure(const eng::XmlNode& node) override;
    void OnPointerDown() override;

    std::string m_strHandler;  // "MiniikuButtonEvent" or "TojiruButtonEvent"
};
