#pragma once

namespace eng {

// Hang-up (the terminal that started the app is closed), interrupt and terminate all ask the
// windowed app to quit as the window's close button does, so that the store is written. The
// handler only sets a flag; the frame loop reads it. After the first signal the next one of the
// same kind ends the process at once, for an app that no longer answers.
class QuitSignals {
  public:
    static void Install();
    // True once after each signal that arrived since the last call.
    static bool Take();
};

}  // namespace eng
