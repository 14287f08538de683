#pragma once
// The desktop's own advertising: it works offline and shows only the app's house content. The
// banner is a strip of kana tips, the interstitial a tip card with a close button that unlocks
// after 2 s, the rewarded "video" a 15-second mini-lesson that draws a kana stroke by stroke.
// Every overlay is a root of its own, kept across screens while it is open and drawn above
// every screen; every event reaches the app on the main thread. The tips and lessons are the
// app's, handed over at construction; without tips or lessons there is nothing to fill the
// adverts with and they fail to load, as a network's would.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/LocalAdsContent.h"
#include "platform/services/Sdk.h"
#include "platform/widgets/Widgets.h"

namespace eng {

class LocalAds : public AdvertisingSdk {
  public:
    static constexpr float kInterstitialCloseDelay = 2;  // seconds before the card can be closed
    static constexpr float kLessonSeconds = 15;          // the rewarded mini-lesson's length
    static constexpr int kBannerSort = 900;              // above every screen
    static constexpr int kOverlaySort = 1000;            // above the banner

    explicit LocalAds(LocalAdsContent content);
    ~LocalAds() override;
    LocalAds(const LocalAds&) = delete;
    LocalAds& operator=(const LocalAds&) = delete;

    void Initialize(Callback<void()> onDone) override;
    void ShowBanner(const std::string& unitId, BannerPosition position,
                    BannerEvents events) override;
    void HideBanner() override;
    bool BannerVisible() const override;
    void LoadInterstitial(const std::string& unitId, InterstitialEvents events) override;
    bool InterstitialReady() const override;
    void ShowInterstitial() override;
    void LoadRewardedVideo(const std::string& unitId, RewardedEvents events) override;
    bool RewardedVideoReady() const override;
    void ShowRewardedVideo() override;
    // The interstitial closes once it may (before that the key is swallowed); the lesson is
    // skipped, without its reward.
    bool CloseOverlayOnBackKey() override;

    // Shared with the overlays, which may outlive this object.
    struct State;

  private:
    std::shared_ptr<State> m;
};

// Registers the overlays' components (LocalAds' and LocalGames') with the layout registry.
void RegisterLocalSdkComponents();

// ---- Pieces the local SDK overlays share

// A big rounded button: a press shrinks it a little, a click calls the listeners; while not
// interactable it is shown faded (through its CanvasGroup) and ignores touches.
class LocalSdkButton : public PressArea {
  public:
    const char* ClassName() const override { return "LocalSdkButton"; }
    void OnPointerDown() override;
    void OnPointerUp() override;
    void Update(float dt) override;
};

// One line of a list overlay: a badge (a shape with a short text), a title, a detail line and
// a value on the right.
struct LocalSdkListRow {
    std::string badgeText;
    std::string badgeShape = "circle";  // "circle" or "star"
    std::string badgeColor = "#B9A8FF";
    std::string title;
    std::string detail;
    std::string value;
    bool highlight = false;  // the player's own line
};

// A vertical list on a ScrollView: lays its rows out from the top inside the ScrollView's
// content (its first child) and fades rows out at the view's edges, since drawing is not
// clipped.
class LocalSdkListView : public Component {
  public:
    const char* ClassName() const override { return "LocalSdkListView"; }
    void Configure(const XmlNode& node) override;
    void Publish(FieldWriter& out) const override;
    void Update(float dt) override;
    void SetRows(const std::vector<LocalSdkListRow>& rows);
    std::size_t RowCount() const { return m_rowCount; }
    float rowHeight = 104;
    float gap = 12;

  private:
    void FadeAtEdges();
    std::size_t m_rowCount = 0;
};

// Opens a full-screen overlay from a template: a root kept across screens, above everything.
// Nullptr (logged) when the template is missing.
GameObject* OpenLocalSdkOverlay(const std::string& prefab, int sortOrder);
// The overlay's part named ROOT's name + "_" + SUFFIX.
GameObject* LocalSdkPart(GameObject* root, const std::string& suffix);
// A gentle pop-in of a panel (and a fade-in of a dim layer when given).
void LocalSdkPopIn(GameObject* panel, GameObject* dim = nullptr);

// ---- The advertising overlays

// An overlay the SDK keeps track of: ONGONE tells it that the overlay was destroyed without
// having finished (the world was cleared), so that it forgets the object without telling the
// app anything.
class LocalSdkOverlay : public Component {
  public:
    void OnDestroy() override;
    std::function<void()> onGone;

  protected:
    bool m_finished = false;
};

// The banner: rotates its tips every few seconds; a tap shows the next one.
class LocalSdkBanner : public LocalSdkOverlay {
  public:
    const char* ClassName() const override { return "LocalSdkBanner"; }
    bool IsTouchShape() const override { return true; }
    bool ContainsLocal(Vec2 local) const override;
    void Start() override;
    void Update(float dt) override;
    void OnPointerUp() override { NextTip(); }
    void Publish(FieldWriter& out) const override;
    // The tips to rotate through, from index FIRST on.
    void SetTips(std::vector<LocalTip> tips, int first);
    void NextTip();
    // Told the index of the tip after each one shown, so that the next banner goes on from there.
    std::function<void(int next)> onTipShown;

  private:
    void ShowTip();
    std::vector<LocalTip> m_tips;
    int m_tip = 0;
    float m_shown = 0;
};

// The interstitial tip card; CLOSE unlocks after kInterstitialCloseDelay with a countdown.
class LocalSdkInterstitial : public LocalSdkOverlay {
  public:
    const char* ClassName() const override { return "LocalSdkInterstitial"; }
    void Start() override;
    void Update(float dt) override;
    void Publish(FieldWriter& out) const override;
    // The tip to show and its place among the app's tips.
    void SetTip(LocalTip tip, int index) {
        m_tipShown = std::move(tip);
        m_tip = index;
    }
    void Close();
    bool CanClose() const { return m_elapsed >= LocalAds::kInterstitialCloseDelay; }
    std::function<void()> onClosed;

  private:
    void UpdateCloseButton();
    LocalTip m_tipShown;
    int m_tip = 0;
    float m_elapsed = 0;
};

// The rewarded mini-lesson: a kana's strokes drawn in order, its reading and an example word,
// a countdown and a skip button. Finishing the countdown pays; skipping does not.
class LocalSdkRewardedVideo : public LocalSdkOverlay {
  public:
    const char* ClassName() const override { return "LocalSdkRewardedVideo"; }
    void Start() override;
    void Update(float dt) override;
    void Publish(FieldWriter& out) const override;
    // The lesson to give and the strokes of its kana: none, or each of two points or more.
    void SetLesson(LocalLesson lesson, LocalStrokes strokes);
    const LocalLesson& Lesson() const { return m_lesson; }
    void Skip() { Finish(false); }
    float Remaining() const { return m_remaining; }
    // Told once, with whether the lesson was watched to its end.
    std::function<void(bool watched)> onFinished;

  private:
    struct Stroke {
        std::vector<Vec2> points;
        std::vector<float> along;  // arc length at each point
        float start = 0, duration = 0;
        GameObject* line = nullptr;
        GameObject* number = nullptr;
    };
    void BuildStrokes();
    void PlanPass(float startAt, float drawSeconds);
    void DrawStrokes(float t);
    void Finish(bool watched);
    LocalLesson m_lesson;
    LocalStrokes m_lessonStrokes;
    float m_remaining = LocalAds::kLessonSeconds;
    float m_elapsed = 0;
    float m_passEnd = 0;
    int m_pass = 0;
    std::vector<Stroke> m_strokes;
};

}  // namespace eng
