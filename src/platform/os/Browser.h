#pragma once
#include <string>

namespace eng {

// What a web page gives the app that a desktop gives differently: the page's animation frames,
// its persistent folder, the other tabs of the app, the history's back step and the page
// around the canvas. The page's start-up code (web/page-start.js) prepares them before main
// runs. Built for the desktop, InPage() is false and every call does nothing.
class Browser {
  public:
    static bool InPage();

    // Calls STEP(CONTEXT) at every animation frame of the page until it returns false, and
    // returns at once: main's stack is given up, the page keeps the program alive.
    using Step = bool (*)(void* context);
    static void RunFrames(Step step, void* context);

    // The folder kept in the browser's storage (IndexedDB), ending in '/'.
    static std::string DataFolder();
    // True when another tab of this app on the same site holds the progress: this tab must not
    // write it.
    static bool OtherTabHoldsApp();
    // Copies what changed in the data folder to the browser's storage now (it also happens by
    // itself shortly after every write).
    static void PersistNow();

    // HIDDEN runs when the page is put away (another tab, closed, the phone locked): the page
    // may never run again, so what matters is written then.
    static void OnPageHidden(void (*hidden)());

    // How many times the history's back step (gesture or button) was taken since the last call.
    static int TakeBackSteps();
    // The page's viewport in CSS pixels; 0 x 0 outside a page.
    static void ViewportSize(int& width, int& height);

    // A card over the page with TITLE and TEXT (lines broken at '\n'), for what the app says
    // when it cannot go on; with RELOADLABEL, a button that loads the page afresh.
    static void ShowNotice(const std::string& title, const std::string& text,
                           const std::string& reloadLabel = "");
    // The learner chose to quit: a page cannot close its own tab, so the canvas gives way to a
    // farewell that says the progress is kept and offers to start again, and the back step
    // leaves the page again.
    static void SayGoodbye();
};

}  // namespace eng
