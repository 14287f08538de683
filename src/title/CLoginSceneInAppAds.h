#pragma once
// The house-ad panel "AppShoukai" for another app of ours, built from "Prefabs/AppShoukai" each
// time the title opens it: a dark backdrop and three parts that pop in, a download button that
// opens the other app's store page (configuration: "Config/house_ad") and a close button. The
// panel destroys itself when it has closed and gives the title its input back.
#include <string>

#include "platform/engine/Object.h"

// What a touch on one of the panel's buttons reports: the object the pointer entered and the
// one it pressed (either may be missing).
struct CPointerEventData {
    eng::GameObject* pointerEnter = nullptr;
    eng::GameObject* pointerPress = nullptr;
};

class CLoginSceneInAppAds : public eng::Component {
  public:
    static constexpr const char* kConfigResource = "Config/house_ad";
    static constexpr float kBackdropAlpha = 0.9f;

    const char* ClassName() const override { return "CLoginSceneInAppAds"; }
    void Awake() override;
    void Publish(eng::FieldWriter& out) const override;

    void Init();
    void OpenInAppAds();
    void CloseInAppAds();
    void MiniikuButtonEvent(const CPointerEventData& eventData);
    void TojiruButtonEvent(const CPointerEventData& eventData);

    // The advertised app's store page from RESOURCE; "" (logged) when the file or its address
    // is missing or is not an http(s) link.
    static std::string StoreAddress(const std::string& resource = kConfigResource);

    bool bAnimation = false;

  private:
    // The press on a panel button; false when the touch is ignored.
    bool PressButton(const CPointerEventData& eventData, bool bDownload);
    eng::GameObject* Part(std::size_t index) const;
    void FadeBackdrop(float to, std::function<void()> onComplete);
    void Finish();
};
