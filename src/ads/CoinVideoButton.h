#pragma once
// The coins-for-a-video button "CoinPlusButton" of the practice-side screens.
class CKoukokuManager;

namespace CoinVideoButton {
// Once ADS may offer a video, shows the button, large at first and then pulsing back to its size,
// and returns true; false (nothing shown) while no video may be offered or without ADS.
bool ShowWhenOffered(CKoukokuManager* ads);
}  // namespace CoinVideoButton
