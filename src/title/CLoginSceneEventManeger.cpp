/*
 * Keeps the title screen's state and decides when it may leave for the main menu. Start resets
 * that state, loads the sounds and schedules the notice check; the dialogs then report through
 * MainButtonEnable which of them is open. The sign-in client raises m_bFirstLoad before a restore
 * and lowers it afterwards, and CheckNextScene polls that flag until it may load the next scene.
 */
#include "title/CLoginSceneEventManeger.h"

#include <map>
#include <string>

#include "content/CTextManeger.h"
#include "content/StoreKeys.h"
#include "platform/engine/DateTime.h"
#include "platform/os/Device.h"
#include "platform/services/Sdk.h"
#include "platform/store/ProgressStore.h"
#include "platform/widgets/Widgets.h"
#include "title/CLoginSceneDialogBox.h"
#include "title/LoginScene.h"
#include "ui/CDialogAlphaAnimation.h"
#include "ui/CLoading.h"

using namespace LoginScene;

namespace {
// The advertising SDK is set up once per run, by the first title screen.
bool g_adsInitialized = false;

// The last day on which the end-of-service notice is still shown is the day before this.
eng::DateTime EndOfServiceDate() {
    return eng::DateTime::FromLocal(2020, 3, 31);
}

// The notice line follows the device's language, not the chosen interface language. Chinese
// with no script reads the Traditional line, as the interface texts do.
std::string NoticeForDevice() {
    static const std::map<std::string, std::string> kNotices = {
        {"ja", "*アプリの内容は予告なく変更する場合があります。"},
        {"ko", "*앱은 예고없이 변경되는 경우가 있습니다."},
        {"it", "*L'app può cambiare senza preavviso."},
        {"fr", "*L'application peut être modifiée sans préavis."},
        {"de", "*Die App kann ohne Ankündigung geändert werden."},
        {"es", "*La aplicación puede cambiar sin previo aviso."},
        {"pt", "*O aplicativo pode mudar sem aviso prévio."},
        {"ru", "*Приложение может меняться без предупреждения."},
        {"zh-Hans", "*本应用内容如有变更，恕不另行通知。"},
        {"zh-Hant", "*本應用程式內容如有變更，恕不另行通知。"},
        {"zh", "*本應用程式內容如有變更，恕不另行通知。"},
    };
    // The look-up needs the exact key; a code outside the table, such as "en", gets the English
    // line.
    auto notice = kNotices.find(eng::Device::SystemLanguage());
    return notice != kNotices.end() ? notice->second
                                    : "*The app is subject to change without notice.";
}

constexpr const char* kSignInButtons[] = {"LoginButton", "LoginShinaiButton"};
}  // namespace

CLoginSceneEventManeger* LoginScene::EventManager() {
    return ComponentOn<CLoginSceneEventManeger>(kEventManager);
}

void CLoginSceneEventManeger::Start() {
    // The flag lives outside the component, so a title screen loaded again in the same run skips
    // the set-up.
    if (!g_adsInitialized) {
        g_adsInitialized = true;
        eng::Sdk::Ads().Initialize({});
    }
    eng::Device::SetTargetFrameRate(60);
    m_nButtonLock = false;
    m_bFirstLoad = false;
    m_nScreenType = kNoDialog;
    m_Kira2Clip = eng::AudioClip::Load("raw/kira_2");
    m_ClickClip = eng::AudioClip::Load("raw/click");
    m_Click1Clip = eng::AudioClip::Load("raw/click_1");
    Invoke("MatchEndofServiceDialogBox", kEndOfServiceCheckDelay,
           [this] { MatchEndofServiceDialogBox(); });
    if (auto* notice = ComponentOn<eng::Text>("NoticeText")) notice->SetText(NoticeForDevice());
}

void CLoginSceneEventManeger::Publish(eng::FieldWriter& out) const {
    out.Field("m_nScreenType", m_nScreenType);
    out.Field("m_nButtonLock", m_nButtonLock);
    out.Field("m_bFirstLoad", m_bFirstLoad);
}

void CLoginSceneEventManeger::MainButtonEnable(bool bEnable, int nDialogNumber) {
    // Only the two sign-in buttons are switched here; the help and house-ad buttons keep their
    // touch shapes under a dialog.
    for (const char* name : kSignInButtons)
        if (eng::GameObject* button = eng::Find(name))
            if (auto* shape = button->GetComponent<eng::BoxCollider>()) shape->enabled = bEnable;
    // When enabling, the dialog number passed in is ignored and the state returns to 0.
    m_nScreenType = bEnable ? kNoDialog : nDialogNumber;
}

void CLoginSceneEventManeger::CheckNextScene() {
    if (m_bLeaving) return;
    // The call re-arms itself while the restore runs: if the flag drops 0.5 s after the first
    // check, the checks at 0.2 and 0.4 s wait again and the one at about 0.6 s goes on.
    if (m_bFirstLoad) {
        Invoke("CheckNextScene", kNextSceneRecheck, [this] { CheckNextScene(); });
        return;
    }
    // Set before the scene is loaded, so that a further call or a recheck still scheduled cannot
    // start the change twice.
    m_bLeaving = true;
    if (auto* dim = DimLayer()) dim->StartCloseAnimation();
    if (auto* loading = LoadingIndicator()) loading->LoadingAnimationStop();
    CTextManeger::SetTextObject("Loading_Text", "Text_Loading");
    eng::World::Get().LoadScene(kMainMenuScene);
}

void CLoginSceneEventManeger::MatchEndofServiceDialogBox() {
    auto& store = eng::ProgressStore::Instance();
    if (store.GetInt(StoreKeys::kMatchEndofServiceDialogHyouji, 0) == 1) return;
    // The comparison is strict, so the notice is already off at the very moment of the date. This
    // return leaves the stored flag untouched.
    if (!(EndOfServiceDate() > eng::DateTime::Now())) return;
    if (auto* dialog = Dialog("DialogBox_EndOfService")) dialog->StartOpenDialogAnimation();
    store.SetInt(StoreKeys::kMatchEndofServiceDialogHyouji, 1);
}

void CLoginSceneEventManeger::PlayClickSound() {
    eng::Audio::PlayOneShot(m_ClickClip, kSoundVolume);
}

void CLoginSceneEventManeger::PlayClick1Sound() {
    eng::Audio::PlayOneShot(m_Click1Clip, kSoundVolume);
}

void CLoginSceneEventManeger::PlayKira2Sound() {
    if (m_Kira2Clip.IsValid()) eng::Audio::PlayOneShot(m_Kira2Clip, kSoundVolume);
}

void CLoginSceneEventManeger::FirstLoadAchievementLoad(const std::string& strID) {
    m_Restore.Restore(strID);
}
