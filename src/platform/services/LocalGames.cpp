/*
 * Keeps the player's achievements and best times in a small text file and answers a games
 * service's sign-in, report and load calls from it, with built-in rivals filling the leaderboards.
 * A report is checked against the sign-in state and the name rules, then offered to the in-memory
 * records, and one that changes them rewrites the whole file. Answers to callers go through the
 * world's timers under one lifetime key, which the destructor cancels. Until sign-in has finished,
 * reports are refused and loads come back empty, while the two list overlays read the records
 * directly. An overlay is opened from its template first and filled afterwards.
 */
#include "platform/services/LocalGames.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/engine/FileNames.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/services/LocalSdkText.h"
#include "platform/store/ProgressStore.h"
#include "platform/widgets/Tweens.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace eng {

namespace {

// First line of the records file. Load compares it exactly, so changing this text makes the first
// line of every existing file unreadable and sends that file down the damaged path, though its
// records are still kept.
constexpr const char* kHeader = "kana-local-games 1";

// Takes plain digits only, so signs, spaces and fractions are refused. The limit of 15 digits
// keeps std::stoll from overflowing and throwing. Zero parses but is refused, since a time must be
// positive.
bool ParseMilliseconds(const std::string& text, long long& out) {
    if (text.empty() || text.size() > 15) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    out = std::stoll(text);
    return out > 0;
}

// Returns at least one part, even for an empty line, so ParseLine may read parts[0] unchecked.
// "t\tboard\t74200" gives three parts, and a trailing tab gives an empty last one.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.find('\t', start);
        // Without a further tab the count is npos minus start, which substr cuts down to the rest
        // of the line.
        parts.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return parts;
        start = tab + 1;
    }
}

// Makes the rename itself durable (POSIX); elsewhere the rename is what we have.
void SyncFolder(const std::filesystem::path& folder) {
#ifndef _WIN32
    // A records path without a folder has an empty parent, which means the working directory.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)folder;
#endif
}

}  // namespace

// ---- Records file

bool LocalGameRecords::ValidName(const std::string& name) {
    // Names are written raw between tabs and line ends, so a name holding one of these characters
    // would split its record when read back. The limit of 256 counts bytes, not characters.
    if (name.empty() || name.size() > 256) return false;
    for (char c : name)
        if (c == '\t' || c == '\n' || c == '\r' || c == '\0') return false;
    return true;
}

// Reads "a, name" for an achievement and "t, board, milliseconds" for a time, separated by tabs.
// The results of Complete and OfferTime are ignored on purpose: a repeated record is still a
// readable line. Two times for one board leave the smaller one, whatever their order.
bool LocalGameRecords::ParseLine(const std::string& line) {
    const auto parts = SplitTabs(line);
    long long ms = 0;
    if (parts[0] == "a" && parts.size() == 2 && ValidName(parts[1])) {
        Complete(parts[1]);
        return true;
    }
    if (parts[0] == "t" && parts.size() == 3 && ValidName(parts[1]) &&
        ParseMilliseconds(parts[2], ms)) {
        OfferTime(parts[1], ms);
        return true;
    }
    return false;
}

// Replaces whatever was in memory, so a missing file leaves the records empty. Damaged still means
// that each readable record was loaded.
LocalGameRecords::LoadResult LocalGameRecords::Load(const std::string& path) {
    m_completed.clear();
    m_best.clear();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Log::Info("no local game records at " + path + " yet; starting with none");
        return LoadResult::Missing;
    }
    std::ifstream in(path, std::ios::binary);
    std::string line;
    int lineNumber = 0;
    // Every line that parses is kept, whatever lies around it: one bad line (a later version's
    // record, a torn write) must not take a best time with it.
    std::string fault = in ? "" : "cannot be read";
    int unreadable = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // The header is skipped only as the very first line; further down it counts as an
        // unreadable line.
        if (lineNumber == 1 && line == kHeader) continue;
        if (line.empty() || ParseLine(line)) continue;
        if (++unreadable == 1)
            fault = (lineNumber == 1 ? "no header" : "line " + std::to_string(lineNumber));
    }
    // Not a single line was read from a file that did open, so it is empty.
    if (lineNumber == 0 && fault.empty()) fault = "no header";
    if (fault.empty()) return LoadResult::Loaded;
    if (unreadable > 1) fault += " and " + std::to_string(unreadable - 1) + " more lines";

    // The file as it was goes aside under a name of its own (an earlier one stays), and the
    // records that were read are written in its place.
    in.close();
    const std::string aside = FreeFileName(path + ".damaged");
    // The stream had to be closed before this, because Windows does not normally let an open file
    // be renamed.
    std::filesystem::rename(path, aside, ec);
    const std::string kept = std::to_string(m_completed.size() + m_best.size()) + " records kept";
    // With no copy set aside, Load does not save, so it does not itself write over the only copy
    // of the unreadable lines.
    if (ec) {
        Log::Warn("local game records " + path + " are damaged (" + fault +
                  "); could not move them aside, " + kept);
        return LoadResult::Damaged;
    }
    Save(path);
    Log::Warn("local game records " + path + " are damaged (" + fault + "); moved to " + aside +
              ", " + kept);
    return LoadResult::Damaged;
}

// Writes everything to a temporary file beside the target, forces it to disk and only then renames
// it over the target. A failure before the rename leaves the previous records as they were.
// Syncing must come before the rename, or a power cut could leave the new name on incomplete data.
bool LocalGameRecords::Save(const std::string& path) const {
    std::filesystem::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    std::string temp = path + ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        Log::Error("cannot write local game records " + temp);
        return false;
    }
    std::string body = std::string(kHeader) + "\n";
    // Achievements are written in the order they were earned, and loading appends them in file
    // order, so the list screen can still show the newest first after a restart.
    for (auto& id : m_completed) body += "a\t" + id + "\n";
    for (auto& [board, ms] : m_best) body += "t\t" + board + "\t" + std::to_string(ms) + "\n";
    bool ok = std::fwrite(body.data(), 1, body.size(), file) == body.size();
    // From here on the call stands to the left of "&& ok", so it runs even after an earlier
    // failure. For fclose this matters most, since the file would otherwise stay open.
    ok = std::fflush(file) == 0 && ok;
#ifndef _WIN32
    ok = ::fsync(::fileno(file)) == 0 && ok;
#endif
    ok = std::fclose(file) == 0 && ok;
    if (ok) {
        std::filesystem::rename(temp, target, ec);
        ok = !ec;
    }
    if (!ok) {
        Log::Error("cannot write local game records " + path);
        std::filesystem::remove(temp, ec);
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

// True only when the achievement is new, which is what tells ReportProgress to save. A repeated or
// invalid id changes nothing.
bool LocalGameRecords::Complete(const std::string& achievementId) {
    if (!ValidName(achievementId) || IsCompleted(achievementId)) return false;
    m_completed.push_back(achievementId);
    return true;
}

bool LocalGameRecords::IsCompleted(const std::string& achievementId) const {
    return std::find(m_completed.begin(), m_completed.end(), achievementId) != m_completed.end();
}

// Lower is better, and an equal time is no improvement. After 80000, an offer of 75000 is stored
// and returns true; a second 75000 returns false.
bool LocalGameRecords::OfferTime(const std::string& boardId, long long ms) {
    if (!ValidName(boardId) || ms <= 0) return false;
    auto it = m_best.find(boardId);
    if (it != m_best.end() && it->second <= ms) return false;
    m_best[boardId] = ms;
    return true;
}

std::optional<long long> LocalGameRecords::Best(const std::string& boardId) const {
    auto it = m_best.find(boardId);
    if (it == m_best.end()) return std::nullopt;
    return it->second;
}

// ---- Names and times

const std::vector<LocalRival>& LocalRivals() {
    static const std::vector<LocalRival> rivals = {
        {"Kana Cat", 74200},
        {"Brush Owl", 98650},
        {"Inkwell Bunny", 131900},
    };
    return rivals;
}

namespace {

// The name's parts in one line: in English "Hiragana" and "Pronunciation test" read "Hiragana
// pronunciation test"; a language that joins them otherwise says how.
std::string OneLine(LocalGameName name) {
    if (name.group.empty()) return name.item;
    if (name.item.empty()) return name.group;
    const std::string joined = "{group} {item}";
    // An unchanged pattern means that no other way of joining is given, so the English rule
    // applies and the item loses its capital. The cast is needed because tolower is undefined for
    // negative char values.
    if (LocalSdkText(joined) == joined)
        name.item[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name.item[0])));
    return LocalSdkFill(LocalSdkText(joined, "group", name.group), "item", name.item);
}

bool Unnamed(const LocalGameName& name) {
    return name.group.empty() && name.item.empty();
}

}  // namespace

// 74200 gives "01 : 14 : 200". Minutes do not roll over into hours, so 3600000 gives "60 : 00 :
// 000". The buffer holds even the largest long long.
std::string FormatBoardTime(long long ms) {
    if (ms < 0) ms = 0;
    char text[32];
    // As the menu's time-challenge page writes times: minutes, seconds and milliseconds.
    std::snprintf(text, sizeof text, "%02lld : %02lld : %03lld", ms / 60000, (ms / 1000) % 60,
                  ms % 1000);
    return text;
}

// ---- The SDK

LocalGames::LocalGames(std::string filePath, LocalGamesContent content)
    : m_path(std::move(filePath)), m_content(std::move(content)) {
    // The world must outlive this object: touch it first so that it is destroyed after us.
    World::Get();
    // Records are read before any sign-in, so the overlays have them from the start.
    m_records.Load(m_path);
}

LocalGames::~LocalGames() {
    // Pending timers capture this object, so they must not run once it is gone.
    World::Get().Timers().CancelAll(m_lifetime);
}

std::string LocalGames::FileBesideStore() {
    std::filesystem::path store(ProgressStore::Instance().Path());
    return (store.parent_path() / "local_games.txt").string();
}

// Falls back to the raw id when the app gives no naming function or the function returns both
// parts empty, so a stored achievement still gets a title.
LocalGameName LocalGames::AchievementName(const std::string& id) const {
    LocalGameName name;
    if (m_content.achievementName) name = m_content.achievementName(id);
    if (Unnamed(name)) name.item = id;
    return name;
}

LocalGameName LocalGames::BoardName(const std::string& id) const {
    LocalGameName name;
    if (m_content.boardName) name = m_content.boardName(id);
    if (Unnamed(name)) name.item = id;
    return name;
}

// Every delayed call of this class goes through here, so that it carries the lifetime key the
// destructor cancels.
void LocalGames::Later(float seconds, std::function<void()> fn) {
    if (fn) World::Get().Timers().Invoke(m_lifetime, "sdk", seconds, std::move(fn));
}

void LocalGames::Answer(const Callback<void(bool)>& onResult, bool ok) {
    if (onResult) Later(0, [onResult, ok] { onResult(ok); });
}

// A failed save is only logged. The records stay in memory, and as Save writes the full set, the
// next successful one catches up.
void LocalGames::Persist() {
    m_records.Save(m_path);
}

// The signed-in state changes when the timer fires, not at the call, so a report made during the
// delay is still refused. Signing in again answers true as before but shows no second toast. The
// toast's sort order of 1100 puts it above the list screens at 1000.
void LocalGames::SignIn(Callback<void(bool)> onResult) {
    Later(kSignInDelay, [this, onResult] {
        bool first = !m_signedIn;
        m_signedIn = true;
        if (first) {
            GameObject* toast =
                OpenLocalSdkOverlay("Prefabs/SdkSignIn", LocalAds::kOverlaySort + 100);
            if (auto* note = toast ? toast->GetComponent<LocalSdkToast>() : nullptr)
                note->SetMessage(LocalSdkText("Signed in as {name}", "name", kPlayerName));
        }
        if (onResult) onResult(true);
    });
}

// The answer says whether the report was accepted, not whether it changed anything. A report of 50
// percent answers true and stores nothing, and so does a second 100.
void LocalGames::ReportProgress(const std::string& achievementId, double percent,
                                Callback<void(bool)> onResult) {
    bool ok = m_signedIn && LocalGameRecords::ValidName(achievementId);
    if (!ok) Log::Info("achievement report refused (signed out or a bad id): " + achievementId);
    if (ok && percent >= 100 && m_records.Complete(achievementId)) Persist();
    Answer(onResult, ok);
}

void LocalGames::IncrementAchievement(const std::string& achievementId, int steps,
                                      Callback<void(bool)> onResult) {
    // Local achievements have no step counts: any step completes one.
    if (steps <= 0) {
        Answer(onResult, false);
        return;
    }
    ReportProgress(achievementId, 100, std::move(onResult));
}

// The list is copied at the call, so achievements earned before the answer arrives are not in it.
void LocalGames::LoadAchievements(AchievementsCallback onResult) {
    std::vector<AchievementState> list;
    if (m_signedIn)
        for (auto& id : m_records.Completed()) list.push_back({id, true, 100});
    if (onResult) Later(0, [onResult, list] { onResult(list); });
}

// As with achievements, a valid time slower than the best is accepted with true but not written.
void LocalGames::ReportScore(const std::string& boardId, long long value,
                             Callback<void(bool)> onResult) {
    bool ok = m_signedIn && LocalGameRecords::ValidName(boardId) && value > 0;
    if (!ok)
        Log::Info("score refused (signed out, a bad board id or not a time): " + boardId + " " +
                  std::to_string(value));
    if (ok && m_records.OfferTime(boardId, value)) Persist();
    Answer(onResult, ok);
}

// The player is added before the rivals and the sort is stable, which settles ties. A best of
// 98650 ranks second, behind 74200, and Brush Owl with the same time gets rank 3, as equal times
// do not share a rank. Without a time of the player's the board holds the rivals alone.
std::vector<LeaderboardScore> LocalGames::RankedBoard(const std::string& boardId) const {
    std::vector<LeaderboardScore> board;
    if (auto best = m_records.Best(boardId)) board.push_back({kPlayerName, *best, 0});
    for (auto& rival : LocalRivals()) board.push_back({rival.name, rival.ms, 0});
    // The player goes first among equal times.
    std::stable_sort(
        board.begin(), board.end(),
        [](const LeaderboardScore& a, const LeaderboardScore& b) { return a.value < b.value; });
    for (std::size_t i = 0; i < board.size(); ++i) board[i].rank = static_cast<int>(i + 1);
    return board;
}

void LocalGames::LoadScores(const std::string& boardId, int count, ScoresCallback onResult) {
    std::vector<LeaderboardScore> top;
    LeaderboardScore own;
    if (m_signedIn) {
        auto board = RankedBoard(boardId);
        // The loop runs on past the first COUNT entries to find the player's own. With a count of
        // 1 and a best of 98650, the top holds Kana Cat alone while own still carries rank 2. A
        // count of zero or less gives an empty top.
        for (auto& entry : board) {
            if (static_cast<int>(top.size()) < count) top.push_back(entry);
            if (entry.playerName == kPlayerName && m_records.Best(boardId)) own = entry;
        }
    }
    if (onResult) Later(0, [onResult, top, own] { onResult(top, own); });
}

namespace {
LocalSdkListScreen* OpenListScreen(const std::string& prefab) {
    GameObject* screen = OpenLocalSdkOverlay(prefab, LocalAds::kOverlaySort);
    auto* list = screen ? screen->GetComponent<LocalSdkListScreen>() : nullptr;
    if (!list) {
        // The template opened but lacks the component that could close it, so it is removed
        // instead of staying over the screen.
        if (screen) screen->Destroy();
        Log::Warn("the template " + prefab + " is missing or has no LocalSdkListScreen");
    }
    return list;
}

// Ranks past third use the same colour as a list row's default badge.
std::string RankColor(int rank) {
    switch (rank) {
        case 1:
            return "#F5B82E";
        case 2:
            return "#A9B6CC";
        case 3:
            return "#D9936A";
        default:
            return "#B9A8FF";
    }
}
}  // namespace

void LocalGames::ShowAchievementsUI() {
    LocalSdkListScreen* screen = OpenListScreen("Prefabs/SdkAchievements");
    if (!screen) return;
    std::vector<LocalSdkListRow> rows;
    const auto& completed = m_records.Completed();
    for (auto it = completed.rbegin(); it != completed.rend(); ++it) {  // the newest first
        LocalSdkListRow row;
        row.badgeShape = "star";
        row.badgeColor = "#FFC94D";
        LocalGameName name = AchievementName(*it);
        row.title = name.item.empty() ? name.group : name.item;
        row.detail = name.item.empty() ? "" : name.group;
        rows.push_back(row);
    }
    std::size_t n = rows.size();
    screen->Fill(n == 0   ? LocalSdkText("Earned as you learn")
                 : n == 1 ? LocalSdkText("1 achievement earned")
                          : LocalSdkText("{count} achievements earned", "count", std::to_string(n)),
                 rows,
                 LocalSdkText("No achievements yet.\nClear a row of kana to earn your first one!"));
}

// An empty board id lists the player's best on each board played; otherwise one board is shown
// with its rivals.
void LocalGames::ShowLeaderboardUI(const std::string& boardId) {
    LocalSdkListScreen* screen = OpenListScreen("Prefabs/SdkLeaderboard");
    if (!screen) return;
    std::vector<LocalSdkListRow> rows;
    if (boardId.empty()) {
        for (auto& [board, ms] : m_records.Bests()) {
            // Each board listed here has a best time, so the player is on its ranked board and the
            // rank ends up at 1 or more.
            int rank = 0;
            for (auto& entry : RankedBoard(board))
                if (entry.playerName == kPlayerName) rank = entry.rank;
            LocalSdkListRow row;
            row.badgeText = std::to_string(rank);
            row.badgeColor = RankColor(rank);
            LocalGameName name = BoardName(board);
            // The group is the title here and the item the detail, the reverse of the achievements
            // list.
            row.title = name.group.empty() ? name.item : name.group;
            row.detail = name.group.empty() ? LocalSdkText("Your best")
                                            : LocalSdkText("{item} · your best", "item", name.item);
            row.value = FormatBoardTime(ms);
            rows.push_back(row);
        }
        screen->Fill(LocalSdkText("Your best times"), rows,
                     LocalSdkText("No times yet.\nFinish a time challenge to get on the board!"));
        return;
    }
    bool hasOwn = m_records.Best(boardId).has_value();
    for (auto& entry : RankedBoard(boardId)) {
        bool own = hasOwn && entry.playerName == kPlayerName;
        LocalSdkListRow row;
        row.badgeText = std::to_string(entry.rank);
        row.badgeColor = RankColor(entry.rank);
        row.title = own ? LocalSdkText("You") : entry.playerName;
        row.detail = own ? LocalSdkText("Your best time") : LocalSdkText("Friendly rival");
        row.value = FormatBoardTime(entry.value);
        row.highlight = own;
        rows.push_back(row);
    }
    std::string subtitle = OneLine(BoardName(boardId));
    if (!hasOwn) subtitle = LocalSdkText("{board} · no time of yours yet", "board", subtitle);
    // The empty message can stay blank because the rivals always give the list rows.
    screen->Fill(subtitle, rows, "");
}

// ---- Overlays

void LocalSdkListScreen::Start() {
    GameObject* root = gameObject();
    if (GameObject* close = LocalSdkPart(root, "Close"))
        if (auto* button = close->GetComponent<PressArea>())
            button->AddOnClick([this] { Close(); });
    LocalSdkPopIn(LocalSdkPart(root, "Panel"), LocalSdkPart(root, "Dim"));
}

// Each part of the template is optional, and a missing one is skipped. The rows are set even when
// there are none, while the "Empty" part is switched on only in that case.
void LocalSdkListScreen::Fill(const std::string& subtitle, const std::vector<LocalSdkListRow>& rows,
                              const std::string& emptyMessage) {
    GameObject* root = gameObject();
    if (auto* text = LocalSdkPart(root, "Subtitle"); text && text->GetComponent<Text>())
        text->GetComponent<Text>()->SetText(subtitle);
    if (GameObject* empty = LocalSdkPart(root, "Empty")) {
        empty->SetActive(rows.empty());
        if (auto* text = empty->GetComponentInChildren<Text>()) text->SetText(emptyMessage);
    }
    if (GameObject* list = LocalSdkPart(root, "List"))
        if (auto* view = list->GetComponent<LocalSdkListView>()) view->SetRows(rows);
}

// Roots come in draw order, so the last open list screen found is the one on top and the loop must
// not stop early. One key press closes one screen. False means there was none, so the key was not
// used.
bool LocalGames::CloseOverlayOnBackKey() {
    LocalSdkListScreen* topmost = nullptr;
    for (GameObject* root : World::Get().RootsInDrawOrder()) {
        if (root->IsDestroyed()) continue;
        if (auto* screen = root->GetComponent<LocalSdkListScreen>(); screen && !screen->IsClosed())
            topmost = screen;
    }
    if (!topmost) return false;
    topmost->Close();
    return true;
}

void LocalSdkListScreen::Close() {
    // The button and the back key can both ask for closing; only the first request destroys the
    // overlay.
    if (m_closed) return;
    m_closed = true;
    gameObject()->Destroy();
}

void LocalSdkListScreen::Publish(FieldWriter& out) const {
    out.Field("closed", m_closed);
}

// The template's own position is the resting place. The toast starts 200 units off it in y,
// springs in over 0.5 seconds, and then leaves the same way in 0.35 seconds and destroys itself.
// The wait of kShowSeconds starts together with the slide-in, so it includes that half second.
void LocalSdkToast::Start() {
    GameObject* root = gameObject();
    Vec3 shown = root->localPosition;
    root->localPosition.y = shown.y + 200;
    TweenOptions in;
    in.ease = Ease::Spring;
    Tweens::MoveTo(root, shown, 0.5f, in);
    Invoke("leave", kShowSeconds, [root, shown] {
        TweenOptions out;
        out.ease = Ease::InQuad;
        out.onComplete = {*root, [root] { root->Destroy(); }};
        Tweens::MoveTo(root, {shown.x, shown.y + 200, shown.z}, 0.35f, out);
    });
}

void LocalSdkToast::SetMessage(const std::string& message) {
    if (GameObject* text = LocalSdkPart(gameObject(), "Text"))
        if (auto* widget = text->GetComponent<Text>()) widget->SetText(message);
}

}  // namespace eng
