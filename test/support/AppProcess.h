#pragma once
// The real app (or another program) run as a child process of a test: its own environment, its
// standard error in a file the test reads, and a wait that cannot hang the suite (a child still
// running at the end of it is killed and reported as such).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

class AppProcess {
  public:
    // Starts PROGRAM with ARGS; ENV entries are set (an empty value unsets) over the test's own
    // environment. Standard error goes to ERR_FILE; standard output is dropped.
    AppProcess(const std::string& program, const std::vector<std::string>& args,
               const std::map<std::string, std::string>& env, const std::string& errFile,
               int keepFd = -1)
        : m_errFile(errFile) {
        m_pid = ::fork();
        if (m_pid != 0) return;
        for (const auto& [name, value] : env) {
            if (value.empty())
                ::unsetenv(name.c_str());
            else
                ::setenv(name.c_str(), value.c_str(), 1);
        }
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = ::open("/dev/null", O_RDWR);
        if (err >= 0) ::dup2(err, 2);
        if (null >= 0) {
            ::dup2(null, 1);
            ::dup2(null, 0);
        }
        if (keepFd >= 0) ::fcntl(keepFd, F_SETFD, 0);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ~AppProcess() {
        if (Running()) {
            ::kill(m_pid, SIGKILL);
            Wait(std::chrono::seconds(10));
        }
    }
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    pid_t pid() const { return m_pid; }
    bool Running() const { return m_pid > 0 && !m_status; }
    void Signal(int signal) const {
        if (Running()) ::kill(m_pid, signal);
    }

    // The wait status once the child has ended; nullopt when it still runs after LIMIT (it is
    // then killed, so that the test goes on).
    std::optional<int> Wait(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (Running()) {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_status = status;
                break;
            }
            if (std::chrono::steady_clock::now() > end) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, &status, 0);
                m_killed = true;
                m_status = status;
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (m_killed) return std::nullopt;
        return m_status;
    }

    // Waits until standard error holds TEXT (true) or the child has ended or LIMIT passed.
    bool WaitForError(const std::string& text, std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (Error().find(text) != std::string::npos) return true;
            int status = 0;
            if (Running() && ::waitpid(m_pid, &status, WNOHANG) == m_pid) m_status = status;
            if (!Running()) return Error().find(text) != std::string::npos;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    std::string Error() const {
        std::ifstream in(m_errFile);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

  private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
    bool m_killed = false;
    std::string m_errFile;
};

// ASAN_OPTIONS for a windowed child under the sanitizers: every fault is still caught, but not
// the leak check at exit, which reports what the GL and display drivers allocated and SDL then
// unloaded with them (nothing names those allocations any more, so no suppression can).
inline std::string SanitizerOptionsForWindowedRun() {
    const char* options = std::getenv("ASAN_OPTIONS");
    return std::string(options && *options ? options : "") + ":detect_leaks=0";
}

// What the sanitizers print when they find a fault.
inline bool HasSanitizerReport(const std::string& text) {
    return text.find("AddressSanitizer") != std::string::npos ||
           text.find("LeakSanitizer") != std::string::npos ||
           text.find("runtime error:") != std::string::npos;
}

}  // namespace test_support
