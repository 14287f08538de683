/*
 * Turns the ads manager's yes or no into a visible offer: the button is found by its object name,
 * enlarged and set pulsing.
 */
#include "ads/CoinVideoButton.h"

#include "ads/CKoukokuManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/widgets/Tweens.h"

bool CoinVideoButton::ShowWhenOffered(CKoukokuManager* ads) {
    if (!ads || !ads->CheckRewardVideoOK()) return false;
    eng::GameObject* button = eng::Find("CoinPlusButton");
    // The result tells whether a video may be offered, so a missing button still gives true.
    if (!button) {
        eng::Log::Warn("no object CoinPlusButton to offer the coin video with");
        return true;
    }
    button->localScale = {1.25f, 1.25f, 1};
    eng::TweenOptions pulse;
    pulse.delay = 0.3f;
    pulse.ease = eng::Ease::InOutQuad;
    pulse.loop = eng::LoopType::PingPong;
    eng::Tweens::ScaleTo(button, {1, 1, 1}, 0.5f, pulse);
    return true;
}
