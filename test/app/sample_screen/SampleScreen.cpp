/*
 * Answers the back key on the sample screen by opening or closing its return dialog, and registers
 * the screen's components and hooks. The handler finds the screen by object name and interface, so
 * the names here must match those in the layout. Registration comes before the scene is loaded.
 */
#include "SampleScreen.h"

#include "platform/engine/ScreenHooks.h"
#include "platform/engine/World.h"
#include "title/BackKeyActions.h"

void SampleSceneBackKey::OnBackKey(IBackKeyStep& key) {
    using namespace BackKeyActions;
    using Sample = SampleSceneController;
    auto* em = kObjects.ComponentOn<IKeyManegerScreen>("SampleSceneEventManeger");
    // A press while a dialog still animates or the buttons are locked changes nothing, so dialog
    // and screen type stay in step.
    if (!em || key.Busy() || em->GetButtonLock()) return;
    switch (em->GetScreenType()) {
        case Sample::kPlaying:
            OpenDialog("DialogReturnMenu");
            em->SetScreenType(Sample::kReturnDialog);
            break;
        case Sample::kReturnDialog:
            CloseDialog("DialogReturnMenu");
            em->SetScreenType(Sample::kPlaying);
            break;
        default:
            // Leaves without MarkBusy, since no animation was started for the key to wait on.
            return;
    }
    key.MarkBusy();
}

void RegisterSampleScreen() {
    using eng::ComponentRegistry;
    ComponentRegistry::Register<SampleSceneController>("SampleSceneController");
    ComponentRegistry::Register<SampleSceneOffer>("SampleSceneOffer");
    ComponentRegistry::Register<SampleSceneDialog>("SampleSceneDialog");

    using eng::ScreenHooks;
    ScreenHooks::Bind<IRewardVideoScreenState>(kSampleScene, "SampleSceneEventManeger");
    ScreenHooks::Bind<IRewardVideoOffer>(kSampleScene, "SampleSceneLoadManeger");
    // Static, so the handler outlives this call and repeated registration passes the same object.
    static SampleSceneBackKey backKey;
    ScreenHooks::Provide<IBackKeyScreen>(kSampleScene, backKey);
}
