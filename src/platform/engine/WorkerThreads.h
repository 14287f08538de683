#pragma once
#include <future>

namespace eng {

// How work meant for another thread is started. The browser build has one thread: there the work
// runs when its result is first asked for, on the thread that asks.
inline std::launch WorkerLaunch() {
#ifdef __EMSCRIPTEN__
    return std::launch::deferred;
#else
    return std::launch::async;
#endif
}

}  // namespace eng
