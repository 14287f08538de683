#include "title/CKeyManeger.h"

#include "platform/engine/ScreenHooks.h"
#include "platform/engine/World.h"
#include "platform/services/Sdk.h"
#include "platform/widgets/Input.h"
#include "title/KeyManegerHooks.h"
#include "ui/CDialogAlphaAnimation.h"

namespace {

// Set by the first Start and cleared only by the handler it points to, so destroying a duplicate
// leaves the live one registered.
CKeyManeger* g_live = nullptr;  // the handler of this run

IBackKeyScreen* ActiveScreen() {
    return eng::ScreenHooks::Find<IBackKeyScreen>("CKeyManeger");
}

}  // namespace

void CKeyManeger::Start() {
    if (g_live && g_live != this) {
        // A screen started on its own carries a stand-in; the run's handler is already here.
        gameObject()->Destroy();
        return;
    }
    g_live = this;
    // The keep flag goes on the topmost ancestor, because a child does not outlive the objects
    // above it.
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

// The flag is cleared before the key is read, so a press in the first frame of a new screen is not
// swallowed by an action left over from the old one.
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
    if (IBackKeyScreen* screen = ActiveScreen()) screen->OnBackKey(*this);
}

// The delayed call belongs to this component, which is kept across screens, so it still arrives
// when the scene has changed in the meantime.
void CKeyManeger::ScheduleButtonUnLock() {
    Invoke("ButtonUnLock", kButtonUnLockDelay, [this] { ButtonUnLock(); });
}

void CKeyManeger::ButtonUnLock() {
    if (IBackKeyScreen* screen = ActiveScreen()) screen->ReleaseInputLock();
    m_bAnimation = false;
}
