#include "platform/os/Browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

#ifdef __EMSCRIPTEN__

namespace {
void (*g_pageHidden)() = nullptr;
}  // namespace

// Called by the page's start-up code when the page is hidden.
extern "C" EMSCRIPTEN_KEEPALIVE void kana_page_hidden() {
    // The page may be hidden before a handler is registered; the call then does nothing.
    if (g_pageHidden) g_pageHidden();
}

// There is a single slot: a later handler replaces the earlier one, and null turns the call off.
void Browser::OnPageHidden(void (*hidden)()) {
    g_pageHidden = hidden;
}

bool Browser::InPage() {
    return true;
}

void Browser::RunFrames(Step step, void* context) {
    struct Loop {
        Step step;
        void* context;
    };
    // Static because the frame callback keeps using its address after this function's stack is
    // gone.
    static Loop loop;
    loop = {step, context};
    // Frame rate 0: the page's animation frames; simulate the endless loop so that main does not
    // go on to shut the app down.
    emscripten_set_main_loop_arg(
        [](void* arg) {
            auto* running = static_cast<Loop*>(arg);
            if (!running->step(running->context)) emscripten_cancel_main_loop();
        },
        &loop, 0, 1);
}

std::string Browser::DataFolder() {
    const int length = EM_ASM_INT({ return lengthBytesUTF8(Module.kanaDataFolder || ""); });
    std::string path(static_cast<std::size_t>(length), '\0');
    // The string's own terminator slot takes the one stringToUTF8 writes.
    EM_ASM({ stringToUTF8(Module.kanaDataFolder || "", $0, $1); }, path.data(), length + 1);
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

bool Browser::OtherTabHoldsApp() {
    return EM_ASM_INT({ return Module.kanaOtherTab ? 1 : 0; }) != 0;
}

void Browser::PersistNow() {
    EM_ASM({ Module.kanaPersist(); });
}

int Browser::TakeBackSteps() {
    // Reading also resets the count: after two back steps this returns 2, then 0. The "| 0" turns
    // an unset field into 0.
    return EM_ASM_INT({
        var steps = Module.kanaBackSteps | 0;
        Module.kanaBackSteps = 0;
        return steps;
    });
}

void Browser::ViewportSize(int& width, int& height) {
    width = EM_ASM_INT({ return window.innerWidth | 0; });
    height = EM_ASM_INT({ return window.innerHeight | 0; });
}

void Browser::ShowNotice(const std::string& title, const std::string& text,
                         const std::string& reloadLabel) {
    EM_ASM({ Module.kanaNotice(UTF8ToString($0), UTF8ToString($1), UTF8ToString($2)); },
           title.c_str(), text.c_str(), reloadLabel.c_str());
}

void Browser::SayGoodbye() {
    PersistNow();
    EM_ASM({ Module.kanaLeaveHistory(); });
    ShowNotice("Kana Note", "Your progress is saved on this device.\nYou can close this tab now.",
               "Start again");
}

#else

bool Browser::InPage() {
    return false;
}
// STEP is never called here, so a desktop caller has to drive its own loop.
void Browser::RunFrames(Step, void*) {}
std::string Browser::DataFolder() {
    return {};
}
bool Browser::OtherTabHoldsApp() {
    return false;
}
void Browser::PersistNow() {}
void Browser::OnPageHidden(void (*)()) {}
// Display::PollEvents calls this without asking InPage(); zero adds no Back events.
int Browser::TakeBackSteps() {
    return 0;
}
void Browser::ViewportSize(int& width, int& height) {
    width = height = 0;
}
void Browser::ShowNotice(const std::string&, const std::string&, const std::string&) {}
void Browser::SayGoodbye() {}

#endif

}  // namespace eng
