#include "title/CKeyManeger.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/services/Sdk.h"
#include "platform/widgets/Input.h"
#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"
#include "title/KeyManegerHooks.h"
#include "title/TsunaguHooks.h"
#include "ui/CDialogAlphaAnimation.h"
#include "ui/CLoading.h"

namespace {

CKeyManeger* g_live = nullptr;  // the handler of this run

// The component T on the active screen's object NAME; a miss is logged and gives nullptr.
template <class T>
T* FindOn(const char* objectName) {
    eng::GameObject* object = eng::Find(objectName);
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (!component)
        eng::Log::Warn(std::string("CKeyManeger: ") + eng::World::Get().ActiveSceneName() +
                       " has no " + (object ? "matching component on \"" : "object \"") +
                       objectName + "\"");
    return component;
}

void OpenDialog(const char* name) {
    if (auto* dialog = FindOn<IKeyManegerDialog>(name)) dialog->OpenByBackKey();
}

void CloseDialog(const char* name) {
    if (auto* dialog = FindOn<IKeyManegerDialog>(name)) dialog->CloseByBackKey();
}

void SetScale(const char* name, eng::Vec3 scale) {
    if (eng::GameObject* object = eng::Find(name))
        object->localScale = scale;
    else
        eng::Log::Warn(std::string("CKeyManeger: no object \"") + name + "\"");
}

void ShrinkAway(const char* name) {
    eng::GameObject* object = eng::Find(name);
    if (!object) {
        eng::Log::Warn(std::string("CKeyManeger: no object \"") + name + "\"");
        return;
    }
    eng::TweenOptions options;
    options.ease = eng::Ease::Linear;
    eng::Tweens::ScaleTo(object, {0, 0, 0}, 0.1f, options);
}

constexpr const char* kLoginController = "LoginSceneEventManeger";
constexpr const char* kMainMenuController = "MainMenuSceneEventManeger";
constexpr const char* kWritePracticeController = "WritePracticeSceneEventManeger";
constexpr const char* kTestController = "TestSceneEventManeger";
constexpr const char* kPictureController = "PicturePracticeSceneEventManeger";

}  // namespace

void CKeyManeger::Start() {
    if (g_live && g_live != this) {
        // A screen started on its own carries a stand-in; the run's handler is already here.
        gameObject()->Destroy();
        return;
    }
    g_live = this;
    eng::GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    root->SetKeepAcrossScenes(true);
    m_bAnimation = false;
    m_strLastScene = eng::World::Get().ActiveSceneName();
}

void CKeyManeger::OnDestroy() {
    if (g_live == this) g_live = nullptr;
}

void CKeyManeger::Publish(eng::FieldWriter& out) const {
    out.Field("m_bAnimation", m_bAnimation);
}

void CKeyManeger::Update(float) {
    if (g_live != this) return;
    const std::string& scene = eng::World::Get().ActiveSceneName();
    if (scene != m_strLastScene) {
        // A key action cut short by leaving its screen must not leave the key dead on the next.
        m_strLastScene = scene;
        m_bAnimation = false;
    }
    if (eng::Input::BackKeyDown()) OnBackKey();
}

void CKeyManeger::OnBackKey() {
    // An SDK's own screen is above every screen: the key is its own and reaches no screen.
    if (eng::Sdk::Ads().CloseOverlayOnBackKey() || eng::Sdk::Games().CloseOverlayOnBackKey())
        return;
    // A dialog still opens or closes while the dim fades: acting now would close a dialog that
    // is still growing, and the running fade would turn away the dim's fade-out.
    if (eng::GameObject* dim = eng::Find("Dialog"))
        if (auto* fade = dim->GetComponent<CDialogAlphaAnimation>(); fade && fade->m_bAnimation)
            return;
    const std::string& scene = eng::World::Get().ActiveSceneName();
    if (scene == "LoginScene")
        LoginScene();
    else if (scene == "MainMenuScene")
        MainMenuScene();
    else if (scene == "WritePracticeScene")
        WritePracticeScene();
    else if (scene == "TestScene")
        TestScene();
    else if (scene == "PicturePracticeScene")
        PicturePracticeScene();
}

void CKeyManeger::LoginScene() {
    auto* em = FindOn<IKeyManegerScreen>(kLoginController);
    if (!em || m_bAnimation || em->GetButtonLock()) return;
    switch (em->GetScreenType()) {
        case 0:
            OpenDialog("DialogApplicationExit");
            break;
        case 1:
            CloseDialog("DialogBox_NoSiginIn");
            break;
        case 2:
            CloseDialog("DialogApplicationExit");
            break;
        case 3:
            CloseDialog("DialogBox_Help");
            break;
        case 4:
            CloseDialog("DialogLoginFailed");
            break;
        case 5:
            // The notice closes only by its own buttons, whose closing clears both flags.
            break;
        default:
            return;
    }
    em->SetButtonLock(true);
    m_bAnimation = true;
}

void CKeyManeger::MainMenuScene() {
    auto* em = FindOn<IKeyManegerMainMenu>(kMainMenuController);
    if (!em || m_bAnimation || em->GetButtonLock()) return;
    const int state = em->GetScreenType();
    switch (state) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
            if (state == 1)
                if (auto* loading = FindOn<CLoading>("Loading")) loading->LoadingAnimationStop();
            OpenDialog("DialogApplicationExit");
            em->SetScreenType(10);
            break;
        case 6:
            if (em->GetSubMenuPageNumber() == 1) {
                SetScale("SubMenu", {0, 0, 0});
                SetScale("WoodTab", {1, 1, 1});
                const int option = em->GetMainMenuSelectOptionNumber();
                if (option >= 1 && option <= 4) em->SetScreenType(option + 1);
                if (auto* menu = FindOn<ITsunaguMainMenu>(kMainMenuController))
                    menu->TsunaguShowUIIconAnimationStart(true);
                if (eng::GameObject* subMenu = eng::Find("SubMenu"))
                    if (eng::GameObject* first = subMenu->Child(0))
                        if (auto* image = first->GetComponent<eng::Image>())
                            image->SetColor({1, 1, 1, 0});
            } else if (auto* back = FindOn<IKeyManegerPageReturn>("SubMenuReturnButton")) {
                back->PageRightMoveAnimationStart();
            }
            ScheduleButtonUnLock();
            break;
        case 10:
            CloseDialog("DialogApplicationExit");
            if (em->IsLoading())
                if (auto* loading = FindOn<CLoading>("Loading")) loading->LoadingAnimationStart();
            break;
        case 11:
            CloseDialog("UnlockAnimation");
            break;
        case 12:
            CloseDialog("DialogBox");
            break;
        default:
            // No action: the menu keeps its input.
            return;
    }
    em->SetButtonLock(true);
    m_bAnimation = true;
}

void CKeyManeger::WritePracticeScene() {
    auto* em = FindOn<IKeyManegerScreen>(kWritePracticeController);
    if (!em || m_bAnimation || em->GetButtonLock()) return;
    switch (em->GetScreenType()) {
        case 0:
            OpenDialog("DialogReturnMenu");
            em->SetScreenType(1);
            break;
        case 1:
            CloseDialog("DialogReturnMenu");
            em->SetScreenType(0);
            break;
        case 2:
            ShrinkAway("BookCloseButton");
            CloseDialog("Book");
            em->SetScreenType(0);
            break;
        case 4:
            CloseDialog("UnlockAnimation");
            em->SetScreenType(0);
            break;
        case 5:
            CloseDialog("DialogBox");
            em->SetScreenType(0);
            break;
        case 6:
            CloseDialog("DialogVolumeMenu");
            em->SetScreenType(0);
            break;
        default:
            // 3: leaving for the menu; nothing to close.
            return;
    }
    m_bAnimation = true;
}

void CKeyManeger::TestScene() {
    auto* em = FindOn<IKeyManegerScreen>(kTestController);
    if (!em || m_bAnimation || em->GetButtonLock()) return;
    m_bAnimation = true;
    em->SetButtonLock(true);
    switch (em->GetScreenType()) {
        case 0:
            eng::World::Get().LoadScene("MainMenuScene");
            ScheduleButtonUnLock();
            break;
        case 1:
            if (eng::GameObject* o = eng::Find("DialogBox_Movie"))
                if (auto* offer = o->GetComponent<IKeyManegerOverlayDialog>();
                    offer && offer->IsOpen()) {
                    offer->CloseByBackKey();
                    break;
                }
            for (const char* timer : {"TimeProgress_Time", "Pronunciation_Count_Text"})
                if (eng::GameObject* o = eng::Find(timer)) eng::Tweens::Pause(*o);
            OpenDialog("DialogTestSceneExit");
            em->SetScreenType(3);
            break;
        case 2:
            if (auto* dim = FindOn<CDialogAlphaAnimation>("Dialog")) dim->SetValue(0.8f);
            if (auto* ads = FindOn<IKeyManegerLeave>("AdsManager")) ads->InterstitialShow();
            break;
        case 3:
            em->SetScreenType(1);
            CloseDialog("DialogTestSceneExit");
            break;
        case 5:
            CloseDialog("UnlockAnimation");
            break;
        default:
            break;
    }
}

void CKeyManeger::PicturePracticeScene() {
    auto* em = FindOn<IKeyManegerPictureCards>(kPictureController);
    if (!em || m_bAnimation || em->GetButtonLock()) return;
    m_bAnimation = true;
    em->SetButtonLock(true);
    switch (em->GetScreenType()) {
        case 0:
            OpenDialog("DialogReturnMenu");
            em->SetDialogOpen(true);
            em->SetScreenType(2);
            break;
        case 1:
            // No dialog animation completes here, so both flags stay set until the screen's next
            // dialog has opened or closed; the screen's buttons do not read its input lock.
            em->CloseQuickMenuByBackKey();
            break;
        case 2:
            CloseDialog("DialogReturnMenu");
            break;
        case 3:
            CloseDialog("DialogBox");
            break;
        default:
            break;
    }
}

void CKeyManeger::ScheduleButtonUnLock() {
    Invoke("ButtonUnLock", kButtonUnLockDelay, [this] { ButtonUnLock(); });
}

void CKeyManeger::ButtonUnLock() {
    const std::string& scene = eng::World::Get().ActiveSceneName();
    const char* controller = scene == "MainMenuScene" ? kMainMenuController
                             : scene == "TestScene"   ? kTestController
                                                      : nullptr;
    if (controller)
        if (auto* em = FindOn<IKeyManegerScreen>(controller)) em->SetButtonLock(false);
    m_bAnimation = false;
}
