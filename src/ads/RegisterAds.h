#pragma once

// Registers the advertising manager ("CKoukokuManager") and the game-services client
// ("CTsunaguObject") with the layout registry. Both start before the screens' controllers, so
// that a controller's start-up can already ask them (CheckRewardVideoOK, m_bLogin).
void RegisterAdsAndServicesComponents();
