#pragma once

namespace eng {

// When the display goes away under a window (the X server ends, or the window is killed from
// outside), Xlib calls its IO error handler and then exit(): the static destructors would run
// over objects that still point at each other and at a dead connection, and the progress made
// since the last write would be lost. This installs a handler that calls END once, on the main
// thread from inside the failing display call, and then ends the process with _exit(1) without
// touching the display again. END must not use the display; it is the app's last chance to
// write what it has. A no-op unless the current video driver is X11.
void EndWhenDisplayLost(void (*end)());

}  // namespace eng
