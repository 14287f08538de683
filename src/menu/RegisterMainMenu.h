#pragma once

// Makes the main menu's component classes known to the layouts and binds the objects that the
// wallet, the advertising manager and the game-services client call on the menu.
void RegisterMainMenuComponents();
