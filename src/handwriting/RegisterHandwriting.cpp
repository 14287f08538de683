/*
 * Ties the handwriting screen's classes to the engine in two passes. The first gives the component
 * registry a class for each name, with a start order where one matters. The second tells the
 * screen hooks who answers the app-wide interfaces while this scene is concerned: two scene
 * objects, reached by name, and one handler that lives here. Both passes work through text names,
 * so a misspelt one still compiles.
 */
#include "handwriting/RegisterHandwriting.h"

#include "ads/RewardVideoHooks.h"
#include "content/CCoinAnimationReceiver.h"
#include "handwriting/CClickEffectList.h"
#include "handwriting/CDrawLine.h"
#include "handwriting/CKakijunButton.h"
#include "handwriting/CKakijunManeger.h"
#include "handwriting/CKakijunPlayer.h"
#include "handwriting/CLineList.h"
#include "handwriting/CMemoryWriting.h"
#include "handwriting/CStarClickEffect.h"
#include "handwriting/CStrokeHint.h"
#include "handwriting/CUnlockAnimationScript.h"
#include "handwriting/CWritePracticeDialogUnLock.h"
#include "handwriting/CWritePracticeSceneButtonScript.h"
#include "handwriting/CWritePracticeSceneCracker.h"
#include "handwriting/CWritePracticeSceneDialogBox.h"
#include "handwriting/CWritePracticeSceneDialogBoxButtonScript.h"
#include "handwriting/CWritePracticeSceneEventManeger.h"
#include "handwriting/CWritePracticeSceneHatuonVolumeSlider.h"
#include "handwriting/CWritePracticeSceneKoukaonVolumeSlider.h"
#include "handwriting/CWritePracticeSceneLoadManeger.h"
#include "handwriting/CWritePracticeSceneMovieDialogBox.h"
#include "handwriting/CWritePracticeSceneUnlockAnimation.h"
#include "handwriting/WritePracticeBackKey.h"
#include "platform/engine/ScreenHooks.h"
#include "platform/engine/World.h"

namespace {
// Shared by all the hooks below, so that they cannot drift apart on the scene's name. The
// component registrations don't use it and are not tied to a scene here.
constexpr const char* kWritePracticeScene = "WritePracticeScene";
}  // namespace

// Constructs no component itself: it passes types, names and order numbers on, and the only object
// it makes is the back key handler.
void RegisterHandwritingComponents() {
    using eng::ComponentRegistry;
    // Fillers first: the catalogue (through the event controller) and the template keeper.
    ComponentRegistry::Register<CWritePracticeSceneEventManeger>("CWritePracticeSceneEventManeger",
                                                                 -50);
    ComponentRegistry::Register<CKakijunManeger>("CKakijunManeger", -40);
    // Lower numbers start earlier, so -50 and -40 have filled their data before 10 comes to use
    // it. A new component that reads the catalogue or the template needs a number above those two.
    ComponentRegistry::Register<CLineList>("CLineList", 10);
    ComponentRegistry::Register<CDrawLine>("CDrawLine");
    ComponentRegistry::Register<CStrokeHint>("CStrokeHint");
    ComponentRegistry::Register<CKakijunPlayer>("CKakijunPlayer");
    ComponentRegistry::Register<CKakijunButton>("CKakijunButton");
    ComponentRegistry::Register<CMemoryWriting>("CMemoryWriting");
    ComponentRegistry::Register<CMemoryModeButton>("CMemoryModeButton");
    ComponentRegistry::Register<CClickEffectList>("CClickEffectList");
    ComponentRegistry::Register<CStarClickEffect>("CStarClickEffect");
    ComponentRegistry::Register<CWritePracticeSceneButtonScript>("CWritePracticeSceneButtonScript");
    ComponentRegistry::Register<CWritePracticeSceneDialogBox>("CWritePracticeSceneDialogBox");
    ComponentRegistry::Register<CWritePracticeSceneDialogBoxButtonScript>(
        "CWritePracticeSceneDialogBoxButtonScript");
    ComponentRegistry::Register<CWritePracticeSceneMovieDialogBox>(
        "CWritePracticeSceneMovieDialogBox");
    ComponentRegistry::Register<CWritePracticeSceneHatuonVolumeSlider>(
        "CWritePracticeSceneHatuonVolumeSlider");
    ComponentRegistry::Register<CWritePracticeSceneKoukaonVolumeSlider>(
        "CWritePracticeSceneKoukaonVolumeSlider");
    ComponentRegistry::Register<CWritePracticeSceneCracker>("CWritePracticeSceneCracker");
    ComponentRegistry::Register<CWritePracticeSceneUnlockAnimation>(
        "CWritePracticeSceneUnlockAnimation");
    // The highest number given here, which puts it after the line list at 10.
    ComponentRegistry::Register<CWritePracticeSceneLoadManeger>("CWritePracticeSceneLoadManeger",
                                                                20);
    ComponentRegistry::Register<CUnlockAnimationScript>("CUnlockAnimationScript");
    ComponentRegistry::Register<CWritePracticeDialogUnLock>("CWritePracticeDialogUnLock");

    // What the wallet and the advertising manager call on this screen.
    using eng::ScreenHooks;
    // The second argument has no leading C, unlike the registered class names: it names an object
    // in the scene. The same object answers for this interface and the next.
    ScreenHooks::Bind<CCoinAnimationReceiver>(kWritePracticeScene,
                                              "WritePracticeSceneEventManeger");
    ScreenHooks::Bind<IRewardVideoScreenState>(kWritePracticeScene,
                                               "WritePracticeSceneEventManeger");
    ScreenHooks::Bind<IRewardVideoOffer>(kWritePracticeScene, "LoadManeger");
    // Static, so the handler outlives this function and the hook can go on using it; a repeated
    // call would provide the same object again. Unlike the bound interfaces, it needs no object in
    // the scene.
    static WritePracticeBackKey backKey;
    ScreenHooks::Provide<IBackKeyScreen>(kWritePracticeScene, backKey);
}
