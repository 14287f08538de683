// Speaks the kana voices and example words into the built asset folder with espeak-ng's
// Japanese voice, then trims, normalises and compresses each clip with sox:
//   kana_voices OUT EXT   raw/FILE.EXT for every hiragana file name (the katakana sets share
//                         them) and raw/FILE_ex.EXT for every file name of the six sets
// EXT is "ogg" or "wav". The clips are made in parallel, one espeak-ng and one sox at a time
// per worker.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "content/KanaSets.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Clip {
    std::string name;  // file name in raw/, without extension
    std::string text;  // the kana to speak
};

std::vector<Clip> AllClips() {
    std::vector<Clip> clips;
    for (int set = 0; set < kKanaSetCount; ++set) {
        for (const KanaEntry& entry : KanaSetEntries(set)) {
            if (!IsKatakanaSet(set)) {
                clips.push_back({entry.fileName, KanaOfLabel(entry.label, IsYouonSet(set))});
            }
            clips.push_back({entry.fileName + "_ex", entry.reibun});
        }
    }
    return clips;
}

// Runs ARGS (the program first, looked up on PATH) and waits; true when it exited with 0.
bool Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool MakeClip(const Clip& clip, const fs::path& dir, const std::string& ext) {
    const std::string spoken = (dir / (".speech-" + clip.name + ".wav")).string();
    const std::string out = (dir / (clip.name + "." + ext)).string();
    // A little slower than espeak-ng's default, for learners.
    if (!Run({"espeak-ng", "-v", "ja", "-s", "140", "-w", spoken, clip.text})) return false;
    std::vector<std::string> sox = {"sox", spoken, "-r", "22050", "-c", "1"};
    if (ext == "ogg") sox.insert(sox.end(), {"-C", "3"});
    // Trim the silence at both ends (the end through the reversed clip, where a short fade-in
    // is the clip's fade-out), normalise to -1 dBFS and leave a few milliseconds of quiet so
    // the clip neither starts nor stops with a click.
    sox.insert(sox.end(), {out,     "silence", "1",    "0.01", "0.5%", "reverse", "silence", "1",
                           "0.01",  "0.5%",    "fade", "q",    "0.02", "reverse", "fade",    "q",
                           "0.005", "norm",    "-1",   "pad",  "0.02", "0.04"});
    const bool ok = Run(sox);
    std::error_code ec;
    fs::remove(spoken, ec);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::string(argv[2]) != "ogg" && std::string(argv[2]) != "wav")) {
        std::fprintf(stderr, "usage: kana_voices OUT ogg|wav\n");
        return 2;
    }
    const fs::path dir = fs::path(argv[1]) / "raw";
    const std::string ext = argv[2];
    fs::create_directories(dir);

    const std::vector<Clip> clips = AllClips();
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex report;
    const unsigned workers = std::clamp<unsigned>(std::thread::hardware_concurrency(), 1,
                                                  static_cast<unsigned>(clips.size()));
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w) {
        pool.emplace_back([&] {
            for (size_t i; (i = next++) < clips.size();) {
                if (MakeClip(clips[i], dir, ext)) continue;
                ++failures;
                std::lock_guard<std::mutex> lock(report);
                std::fprintf(stderr, "kana_voices: cannot make raw/%s from '%s'\n",
                             clips[i].name.c_str(), clips[i].text.c_str());
            }
        });
    }
    for (std::thread& t : pool) t.join();
    return failures == 0 ? 0 : 1;
}
