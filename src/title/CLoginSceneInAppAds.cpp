/*
 * Runs a panel through opening, a button press and closing as a chain of tweens, each step started
 * by the completion callback of the one before. OpenInAppAds shows the reset panel, fades the
 * backdrop and pops in the three parts. A press on either button ends in CloseInAppAds, whose last
 * callback is Finish. They share bAnimation, and PressButton ignores touches while it is set.
 */
#include "title/CLoginSceneInAppAds.h"

#include "platform/engine/Log.h"
#include "platform/engine/Xml.h"
#include "platform/os/Device.h"
#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"
#include "title/CLoginSceneEventManeger.h"
#include "title/LoginScene.h"

namespace {
// Child positions in the panel's layout. Reordering the children there makes the tweens and the
// label look-up act on the wrong objects.
constexpr std::size_t kBackdrop = 0, kFirstPart = 1, kSecondPart = 2, kThirdPart = 3;

std::string DownloadLabelForDevice() {
    const std::string language = eng::Device::SystemLanguage();
    if (language == "ja") return "ダウンロード";
    if (language == "ko") return "다운로드";
    return "Download";
}

bool IsWebLink(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}
}  // namespace

std::string CLoginSceneInAppAds::StoreAddress(const std::string& resource) {
    eng::XmlDocument doc;
    if (!eng::LoadXmlResource(doc, resource)) {
        eng::Log::Error("CLoginSceneInAppAds: no store address (" + resource + ")");
        return "";
    }
    const std::string url = doc.child("HouseAd").attribute("storeUrl").as_string();
    if (!IsWebLink(url)) {
        eng::Log::Error("CLoginSceneInAppAds: " + resource + " has no http(s) storeUrl");
        return "";
    }
    return url;
}

void CLoginSceneInAppAds::Awake() {
    Init();
}

void CLoginSceneInAppAds::Publish(eng::FieldWriter& out) const {
    out.Field("bAnimation", bAnimation);
}

eng::GameObject* CLoginSceneInAppAds::Part(std::size_t index) const {
    eng::GameObject* part = gameObject()->Child(index);
    if (!part)
        eng::Log::Warn("CLoginSceneInAppAds: the panel has no child " + std::to_string(index));
    return part;
}

// Puts the panel in its hidden starting state: inactive, backdrop transparent, parts at scale
// zero. OpenInAppAds runs it again so that the pop-in starts from zero.
void CLoginSceneInAppAds::Init() {
    bAnimation = false;
    gameObject()->SetActive(false);
    if (eng::GameObject* backdrop = Part(kBackdrop))
        if (auto* image = backdrop->GetComponent<eng::Image>()) image->SetColor({0, 0, 0, 0});
    for (std::size_t index : {kFirstPart, kSecondPart, kThirdPart})
        if (eng::GameObject* part = Part(index)) part->localScale = {0, 0, 0};
    if (eng::GameObject* second = Part(kSecondPart))
        if (eng::GameObject* label = second->Child(0))
            if (auto* text = label->GetComponent<eng::Text>())
                text->SetText(DownloadLabelForDevice());
}

void CLoginSceneInAppAds::FadeBackdrop(float to, std::function<void()> onComplete) {
    eng::GameObject* backdrop = Part(kBackdrop);
    // Without a backdrop there is no tween to report completion, so the callback runs at once;
    // otherwise opening would show no parts and closing would never reach Finish.
    if (!backdrop) {
        if (onComplete) onComplete();
        return;
    }
    eng::TweenOptions options;
    options.ease = eng::Ease::OutQuad;
    options.onComplete = {*this, std::move(onComplete)};
    eng::Tweens::AlphaTo(backdrop, to, 0.1f, options);
}

void CLoginSceneInAppAds::OpenInAppAds() {
    Init();
    bAnimation = true;
    gameObject()->SetActive(true);
    FadeBackdrop(kBackdropAlpha, [this] {
        const std::pair<std::size_t, float> parts[] = {
            {kFirstPart, 0}, {kSecondPart, 0.15f}, {kThirdPart, 0.2f}};
        // The delays count from the end of the 0.1 s fade. The third part ends last, at 0.2 + 0.2
        // = 0.4 s against 0.35 s for the second, so its completion unlocks the buttons, about 0.5
        // s after opening.
        for (const auto& [index, delay] : parts) {
            eng::GameObject* part = Part(index);
            if (!part) continue;
            eng::TweenOptions options;
            options.delay = delay;
            options.ease = eng::Ease::OutBack;
            if (index == kThirdPart) options.onComplete = {*this, [this] { bAnimation = false; }};
            eng::Tweens::ScaleTo(part, {1, 1, 1}, 0.2f, options);
        }
        // With no third part its callback is never set, and the flag would stay true and block
        // both buttons.
        if (!Part(kThirdPart)) bAnimation = false;
    });
}

void CLoginSceneInAppAds::CloseInAppAds() {
    bAnimation = true;
    eng::GameObject* third = Part(kThirdPart);
    for (std::size_t index : {kFirstPart, kSecondPart, kThirdPart}) {
        eng::GameObject* part = Part(index);
        if (!part) continue;
        eng::TweenOptions options;
        options.ease = eng::Ease::InBack;
        if (index == kThirdPart)
            options.onComplete = {*this, [this] { FadeBackdrop(1.0f, [this] { Finish(); }); }};
        eng::Tweens::ScaleTo(part, {0, 0, 0}, 0.2f, options);
    }
    // The backdrop step normally hangs on the third part's tween; here it starts directly so that
    // Finish is still reached.
    if (!third) FadeBackdrop(1.0f, [this] { Finish(); });
}

void CLoginSceneInAppAds::Finish() {
    // Releases the title's input lock before the panel goes; nothing else in this class clears it.
    if (auto* em = LoginScene::EventManager()) em->m_nButtonLock = false;
    Init();
    gameObject()->Destroy();
}

bool CLoginSceneInAppAds::PressButton(const CPointerEventData& eventData, bool bDownload) {
    eng::GameObject* touched =
        eventData.pointerEnter ? eventData.pointerEnter : eventData.pointerPress;
    if (!touched || bAnimation) return false;
    // Set before the tween starts, so a second touch during the 0.1 s of shrink and restore is
    // ignored.
    bAnimation = true;
    eng::TweenOptions shrink;
    shrink.ease = eng::Ease::OutQuad;
    shrink.onComplete = {*this, [this, touched, bDownload] {
                             eng::TweenOptions back;
                             back.ease = eng::Ease::OutQuad;
                             back.onComplete = {*this, [this, bDownload] {
                                                    if (bDownload) {
                                                        const std::string url = StoreAddress();
                                                        if (!url.empty()) eng::Device::OpenUrl(url);
                                                    }
                                                    CloseInAppAds();
                                                    // The buttons answer again while the panel
                                                    // closes.
                                                    bAnimation = false;
                                                }};
                             eng::Tweens::ScaleTo(touched, {1, 1, 1}, 0.05f, back);
                         }};
    eng::Tweens::ScaleTo(touched, {0.9f, 0.9f, 0.9f}, 0.05f, shrink);
    return true;
}

void CLoginSceneInAppAds::MiniikuButtonEvent(const CPointerEventData& eventData) {
    PressButton(eventData, true);
}

void CLoginSceneInAppAds::TojiruButtonEvent(const CPointerEventData& eventData) {
    PressButton(eventData, false);
}
