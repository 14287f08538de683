// What every test binary sets up once, as the app does when it starts: the widget classes
// known by name (layouts built in tests find their Text, Image and collider components), and
// the objects the wallet and the advertising manager call on the practice-side screens, bound
// the way each screen binds them when it registers.
#include <gtest/gtest.h>

#include "ads/RewardVideoHooks.h"
#include "content/CCoinAnimationReceiver.h"
#include "handwriting/RegisterHandwriting.h"
#include "platform/engine/ScreenHooks.h"
#include "platform/widgets/Widgets.h"

namespace {

class TestEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        eng::RegisterWidgetComponents();
        RegisterHandwritingComponents();
        // The menu and the picture cards bind theirs as the handwriting screen does.
        struct Screen {
            const char* scene;
            const char* eventController;
            const char* loadController;
        };
        for (const Screen& screen :
             {Screen{"MainMenuScene", "MainMenuSceneEventManeger", "CLoadManeger"},
              Screen{"PicturePracticeScene", "PicturePracticeSceneEventManeger",
                     "PicturePracticeSceneLoadManeger"}}) {
            eng::ScreenHooks::Bind<CCoinAnimationReceiver>(screen.scene, screen.eventController);
            eng::ScreenHooks::Bind<IRewardVideoScreenState>(screen.scene, screen.eventController);
            eng::ScreenHooks::Bind<IRewardVideoOffer>(screen.scene, screen.loadController);
        }
    }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new TestEnvironment);

}  // namespace
