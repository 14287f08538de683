// Plays a whole session of the headless app (the scripts of a session list, one after the
// other) and kills it with SIGKILL at a random moment, again and again on the same data folder.
// After every kill the store is opened as the app opens it at start-up, and must hold exactly
// what the last completed flush held (or what a flush cut short by the kill was writing): the
// app journals the digest of every flush (--flush-journal), and the digest of what the opened
// store holds must be one of those.
//
//   kana_kill_sessions --app build/kana --assets build/assets
//       --sessions test/durability/session.list [--kills 1000] [--seed 1] [--jobs N]
//
// Each job plays on a data folder of its own. Prints the kills survived and the seeds; on a
// mismatch prints the run's seed and delay, keeps the data folder and exits 1.
//
// With --damaged-store KEYS every run starts instead on a store of KEYS values with a destroyed
// page, which the app salvages as it starts, and the kill comes at a random moment of a window
// around that salvage (learned from an unkilled run); after it the store must hold every value
// the salvage keeps. Every run is counted, and the store that lost values is reported.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/TempFolder.h"
#include "platform/engine/Log.h"
#include "platform/store/FlushJournal.h"
#include "platform/store/ProgressStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Options {
    std::string app, assets, sessions;
    int damagedKeys = 0;  // runs start on a damaged store of this many values
    int kills = 1000;
    unsigned seed = 1;
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency() / 2));
};

std::optional<Options> ReadOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--app") {
            o.app = value;
        } else if (name == "--assets") {
            o.assets = value;
        } else if (name == "--sessions") {
            o.sessions = value;
        } else if (name == "--damaged-store") {
            o.damagedKeys = std::atoi(value.c_str());
        } else if (name == "--kills") {
            o.kills = std::atoi(value.c_str());
        } else if (name == "--seed") {
            o.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (name == "--jobs") {
            o.jobs = std::max(1, std::atoi(value.c_str()));
        } else {
            return std::nullopt;
        }
    }
    if (argc % 2 == 0 || o.app.empty() || o.assets.empty() || o.sessions.empty() || o.kills < 0 ||
        o.damagedKeys < 0)
        return std::nullopt;
    return o;
}

// The session list's scripts, joined into one script.
std::optional<std::string> JoinSession(const std::string& list) {
    std::ifstream in(list);
    if (!in) return std::nullopt;
    std::string line, session;
    while (std::getline(in, line)) {
        line.erase(0, line.find_first_not_of(" \t"));
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (line.empty() || line[0] == '#') continue;
        std::ifstream script(fs::path(list).parent_path() / line);
        if (!script) {
            std::fprintf(stderr, "cannot read %s, named in %s\n", line.c_str(), list.c_str());
            return std::nullopt;
        }
        std::stringstream text;
        text << script.rdbuf();
        session += "# ---- " + line + "\n" + text.str() + "\n";
    }
    return session;
}

std::string Hex(std::uint64_t digest) {
    char buffer[20];
    std::snprintf(buffer, sizeof buffer, "%016" PRIx64, digest);
    return buffer;
}

// A store of KEYS values (about 200 bytes each, so that its salvage takes a while) with a page in
// the middle of its file destroyed.
bool MakeDamagedStore(const fs::path& path, int keys) {
    {
        eng::ProgressStore store;
        store.Open(path.string());
        for (int i = 0; i < keys; ++i) {
            std::string value = "value " + std::to_string(i) + " ";
            value.resize(200, '.');
            store.SetString("key" + std::to_string(i), value);
            store.SetInt("count" + std::to_string(i), i % 9 + 1);
        }
        if (!store.Flush()) return false;
    }
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    unsigned char header[18] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    const std::size_t pageSize = header[16] << 8 | header[17];
    const std::size_t pages = fs::file_size(path) / pageSize;
    if (!file || pages < 8) return false;
    std::mt19937 gen(5);
    std::string garbage(pageSize, '\0');
    for (char& c : garbage) c = static_cast<char>(gen());
    file.seekp(static_cast<std::streamoff>(pages / 2 * pageSize));
    file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    return static_cast<bool>(file);
}

// How many flushes a journal has seen begin and end.
struct JournalLines {
    int begun = 0, ended = 0;
};
JournalLines CountJournal(const std::string& path) {
    JournalLines lines;
    std::ifstream in(path);
    std::string word, digest;
    while (in >> word >> digest) {
        lines.begun += word == "begin";
        lines.ended += word == "done" || word == "failed";
    }
    return lines;
}

// Where the kills of the runs on a damaged store came, against the salvage (the first flush).
struct SalvageKills {
    int before = 0, during = 0, after = 0, lost = 0;
};

// One job: its own data folder, journal and generator.
class Player {
  public:
    Player(const Options& options, const std::string& script, unsigned seed, const fs::path& dir)
        : m_options(options), m_script(script), m_seed(seed), m_gen(seed), m_dir(dir) {}

    // Every run starts on a copy of DAMAGED, whose salvage holds the values of digest SALVAGED.
    void StartOnDamagedStore(const fs::path& damaged, std::uint64_t salvaged) {
        m_damaged = damaged;
        m_salvaged = salvaged;
    }

    // Plays the session through once, unkilled, to learn how long it lasts (and when the
    // salvage of a damaged store begins and ends).
    bool Measure() {
        m_baseline = m_damaged.empty() ? StoreDigest() : PutDamagedStore();
        const auto start = Clock::now();
        const int status = Play(std::nullopt);
        m_length = Clock::now() - start;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "the session does not play through (status %d); see %s\n", status,
                         (m_dir / "app.log").c_str());
            return false;
        }
        if (!m_damaged.empty() && !(m_salvageBegin && m_salvageEnd)) {
            std::fprintf(stderr, "the app did not salvage the damaged store; see %s\n",
                         (m_dir / "app.log").c_str());
            return false;
        }
        return Check("the unkilled session", std::chrono::microseconds(-1));
    }

    // Plays and kills once; false on a store that does not hold the last flush.
    bool KillOnce(int run) {
        using std::chrono::microseconds;
        auto to = std::chrono::duration_cast<microseconds>(m_length * 1.1);
        bool fromSalvage = false;
        if (!m_damaged.empty()) {
            // One kill in five while the app starts and reads the damaged store; the others
            // once the salvage has begun, within a quarter more than the salvage takes.
            m_baseline = PutDamagedStore();
            fromSalvage = std::uniform_int_distribution<int>(0, 4)(m_gen) > 0;
            to = fromSalvage ? (*m_salvageEnd - *m_salvageBegin) * 5 / 4 : *m_salvageBegin;
        }
        const auto delay =
            microseconds(std::uniform_int_distribution<long long>(0, to.count())(m_gen));
        const int status = Play(delay, fromSalvage);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++m_killed;
        if (m_damaged.empty()) return Check("run " + std::to_string(run), delay);
        const JournalLines journal = CountJournal(JournalPath());
        ++(journal.begun == 0   ? m_salvageKills.before
           : journal.ended == 0 ? m_salvageKills.during
                                : m_salvageKills.after);
        if (!Check("run " + std::to_string(run), delay)) {
            ++m_salvageKills.lost;
            std::error_code ec;  // the next run starts afresh: keep this one's folder for a look
            fs::copy(m_dir / "data", m_dir / ("lost-run" + std::to_string(run)),
                     fs::copy_options::recursive, ec);
        }
        return true;  // count the losses and go on
    }

    int Killed() const { return m_killed; }
    const SalvageKills& KillsOnDamagedStore() const { return m_salvageKills; }
    unsigned Seed() const { return m_seed; }
    double SessionSeconds() const { return std::chrono::duration<double>(m_length).count(); }

  private:
    // The data folder holds the damaged store alone; its digest is what the salvage keeps.
    std::uint64_t PutDamagedStore() {
        fs::remove_all(m_dir / "data");
        fs::create_directories(m_dir / "data");
        fs::copy_file(m_damaged, DbPath());
        return m_salvaged;
    }

    std::string DbPath() const { return (m_dir / "data" / "progress.db").string(); }
    std::string JournalPath() const { return (m_dir / "flushes.journal").string(); }

    // What the store holds, opened as the app opens it.
    std::uint64_t StoreDigest() const {
        eng::ProgressStore store;
        store.Open(DbPath());
        const std::uint64_t digest = store.Digest();
        store.Close();
        return digest;
    }

    // Runs the app on the session; kills it DELAY after it started (after the first flush began,
    // with FROM_FIRST_FLUSH), when given. The wait status.
    int Play(std::optional<std::chrono::microseconds> delay, bool fromFirstFlush = false) {
        fs::remove(JournalPath());
        const std::string scriptPath = (m_dir / "session.kana").string();
        const std::string data = (m_dir / "data").string();
        const std::string journal = JournalPath();
        const std::string log = (m_dir / "app.log").string();
        const pid_t child = fork();
        if (child == 0) {
            std::freopen(log.c_str(), "w", stdout);
            std::freopen(log.c_str(), "a", stderr);
            execl(m_options.app.c_str(), m_options.app.c_str(), "--headless", "--script",
                  scriptPath.c_str(), "--assets", m_options.assets.c_str(), "--data-dir",
                  data.c_str(), "--flush-journal", journal.c_str(), static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        int status = 0;
        if (fromFirstFlush) {
            while (CountJournal(journal).begun == 0) {
                if (waitpid(child, &status, WNOHANG) != 0) return status;
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        }
        if (delay) {
            std::this_thread::sleep_for(*delay);
            kill(child, SIGKILL);
        }
        if (!delay && !m_damaged.empty()) return WatchSalvage(child);
        waitpid(child, &status, 0);
        return status;
    }

    // Waits for the child, noting when the journal shows the salvage begin and end.
    int WatchSalvage(pid_t child) {
        const auto start = Clock::now();
        m_salvageBegin.reset();
        m_salvageEnd.reset();
        int status = 0;
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (!m_salvageEnd) {
                const JournalLines journal = CountJournal(JournalPath());
                const auto now =
                    std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
                if (journal.begun > 0 && !m_salvageBegin) m_salvageBegin = now;
                if (journal.ended > 0) m_salvageEnd = now;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return status;
    }

    bool Check(const std::string& what, std::chrono::microseconds delay) {
        const eng::FlushJournalReading journal = eng::ReadFlushJournal(JournalPath());
        const std::uint64_t expected = journal.lastDone.value_or(m_baseline);
        const std::uint64_t found = StoreDigest();
        if (found == expected || (journal.pending && found == *journal.pending)) {
            m_baseline = found;
            return true;
        }
        std::fprintf(stderr,
                     "%s (job seed %u, killed after %lld us): the store holds %s, the last "
                     "completed flush %s%s%s; data kept in %s\n",
                     what.c_str(), m_seed, static_cast<long long>(delay.count()),
                     Hex(found).c_str(), Hex(expected).c_str(),
                     journal.pending ? ", the one cut short " : "",
                     journal.pending ? Hex(*journal.pending).c_str() : "", m_dir.c_str());
        return false;
    }

    const Options& m_options;
    const std::string& m_script;
    unsigned m_seed;
    std::mt19937 m_gen;
    fs::path m_dir;
    std::uint64_t m_baseline = 0;
    Clock::duration m_length{};
    int m_killed = 0;
    fs::path m_damaged;
    std::uint64_t m_salvaged = 0;
    std::optional<std::chrono::microseconds> m_salvageBegin, m_salvageEnd;
    SalvageKills m_salvageKills;
};

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ReadOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: %s --app KANA --assets DIR --sessions LIST [--damaged-store KEYS] "
                     "[--kills N] [--seed S] [--jobs J]\n",
                     argv[0]);
        return 2;
    }
    const std::optional<std::string> session = JoinSession(options->sessions);
    if (!session) return 2;
    eng::Log::SetQuiet(true);
    test_support::TempFolder root("kill-sessions");
    if (root.path().empty()) return 2;

    // The damaged store, and the digest of what its salvage keeps (opened as the app opens it).
    const fs::path damaged = root / "damaged" / "progress.db";
    std::uint64_t salvaged = 0;
    if (options->damagedKeys > 0) {
        fs::create_directories(damaged.parent_path());
        fs::create_directories(root / "salvaged");
        if (!MakeDamagedStore(damaged, options->damagedKeys)) {
            std::fprintf(stderr, "cannot make the damaged store %s\n", damaged.c_str());
            return 2;
        }
        fs::copy_file(damaged, root / "salvaged" / "progress.db");
        eng::ProgressStore store;
        store.Open((root / "salvaged" / "progress.db").string());
        salvaged = store.Digest();
        std::printf("the damaged store: %zu values of %d kept by its salvage\n",
                    store.Keys().size(), 2 * options->damagedKeys);
        std::fflush(stdout);  // before the children's freopen flushes a copy of it
    }

    const int jobs = std::min(options->jobs, std::max(1, options->kills));
    std::vector<std::unique_ptr<Player>> players;
    for (int j = 0; j < jobs; ++j) {
        const fs::path dir = root / ("job" + std::to_string(j));
        fs::create_directories(dir / "data");
        std::ofstream(dir / "session.kana") << *session;
        players.push_back(std::make_unique<Player>(*options, *session, options->seed + j, dir));
        if (options->damagedKeys > 0) players.back()->StartOnDamagedStore(damaged, salvaged);
    }
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::vector<std::thread> threads;
    for (auto& player : players) {
        threads.emplace_back([&, p = player.get()] {
            if (!p->Measure()) {
                failed = true;
                return;
            }
            for (int run; !failed && (run = next++) < options->kills;)
                if (!p->KillOnce(run)) failed = true;
        });
    }
    for (auto& t : threads) t.join();

    int killed = 0;
    std::string seeds;
    SalvageKills salvage;
    for (auto& p : players) {
        killed += p->Killed();
        if (!seeds.empty()) seeds += ',';
        seeds += std::to_string(p->Seed());
        salvage.before += p->KillsOnDamagedStore().before;
        salvage.during += p->KillsOnDamagedStore().during;
        salvage.after += p->KillsOnDamagedStore().after;
        salvage.lost += p->KillsOnDamagedStore().lost;
    }
    const int runs = std::min(next.load(), options->kills);
    if (options->damagedKeys > 0) {
        std::printf(
            "%d runs on a damaged store on %d jobs (seeds %s): killed %d times before the salvage "
            "began, %d during it, %d after it; %d stores lost values\n",
            runs, jobs, seeds.c_str(), salvage.before, salvage.during, salvage.after, salvage.lost);
        if (salvage.lost > 0 || failed) {
            std::printf("FAILED\n");
            std::fflush(stdout);
            std::_Exit(1);
        }
        return 0;
    }
    std::printf(
        "%d runs on %d jobs (seeds %s; a session plays in %.2f s): %d killed mid-session, "
        "%d played to the end; the store held the last completed flush after every one\n",
        runs, jobs, seeds.c_str(), players[0]->SessionSeconds(), killed, runs - killed);
    if (failed) {
        // Keep the folders for a look.
        std::printf("FAILED\n");
        std::fflush(stdout);
        std::_Exit(1);
    }
    return 0;
}
