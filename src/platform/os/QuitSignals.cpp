/*
 * Turns three signals into one flag that Take reads and clears, so several arriving between two
 * calls count as one.
 */
#include "platform/os/QuitSignals.h"

#include <signal.h>

#include <initializer_list>

namespace eng {

namespace {
volatile sig_atomic_t g_arrived = 0;

void Arrived(int) {
    g_arrived = 1;
}
}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = &Arrived;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes many interrupted system calls instead of failing them.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (int signal : {SIGHUP, SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

bool QuitSignals::Take() {
    if (!g_arrived) return false;
    g_arrived = 0;
    return true;
}

}  // namespace eng
