#pragma once
#include <span>

// One row per screen: its layout "Scenes/<scene>.xml" and the function that registers its
// component classes and binds the objects the services call on it. Adding a screen means
// its layout, its folder, one row here and its texts.
struct ScreenModule {
    const char* scene;
    void (*registerScreen)();
};

std::span<const ScreenModule> Screens();

// The screen shown in place of one that is not built yet (none when every screen exists).
struct ScreenStandIn {
    const char* scene;
    const char* standIn;
};

std::span<const ScreenStandIn> ScreenStandIns();
