/*
 * Keeps log lines in one shared buffer and echoes them to stderr unless quiet is set; the three
 * level methods all go through Write, which does both under one lock.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <mutex>

namespace eng {
namespace {
std::vector<std::string>& Buffer() {
    static std::vector<std::string> lines;
    return lines;
}
bool& Quiet() {
    static bool quiet = false;
    return quiet;
}
// Start-up work on a second thread may log while the main thread does.
std::mutex g_writing;
void Write(const char* level, const std::string& message) {
    std::lock_guard lock(g_writing);
    auto& lines = Buffer();
    // At 512 lines the oldest 256 go at once and the new line makes 257, which spares a shift of
    // the whole buffer on every call.
    if (lines.size() >= 512) lines.erase(lines.begin(), lines.begin() + 256);
    lines.push_back(std::string(level) + ": " + message);
    if (!Quiet()) std::fprintf(stderr, "[kana] %s: %s\n", level, message.c_str());
}
}  // namespace

void Log::Info(const std::string& message) {
    Write("info", message);
}
void Log::Warn(const std::string& message) {
    Write("warn", message);
}
void Log::Error(const std::string& message) {
    Write("error", message);
}
const std::vector<std::string>& Log::Recent() {
    return Buffer();
}
void Log::ClearRecent() {
    Buffer().clear();
}
void Log::SetQuiet(bool quiet) {
    Quiet() = quiet;
}

}  // namespace eng
