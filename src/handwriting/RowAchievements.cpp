/*
 * Maps a handwriting row number to its achievement constant and reports it to the game-services
 * client. The constant is first turned into an id by CTsunaguConstants. When the client object or
 * its component is absent, the report is dropped with a warning and not kept for later.
 */
#include "handwriting/RowAchievements.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "title/CTsunaguConstants.h"
#include "title/CTsunaguObject.h"

namespace {
// The position is the row number, so the order must not change: 0-9 are the plain hiragana rows,
// 10-14 the hiragana dakuon rows, and 15-29 repeat that pattern for katakana. Row 11 is hiragana
// za, and 11 + 15 = 26 is katakana za.
constexpr const char* kRowAchievements[30] = {
    "achievement_hiragana_handwrite_asound_clear",
    "achievement_hiragana_handwrite_kasound_clear",
    "achievement_hiragana_handwrite_sasound_clear",
    "achievement_hiragana_handwrite_tasound_clear",
    "achievement_hiragana_handwrite_nasound_clear",
    "achievement_hiragana_handwrite_hasound_clear",
    "achievement_hiragana_handwrite_masound_clear",
    "achievement_hiragana_handwrite_yasound_clear",
    "achievement_hiragana_handwrite_rasound_clear",
    "achievement_hiragana_handwrite_wasound_clear",
    "achievement_hiraganadakuon_handwrite_gasound_clear",
    "achievement_hiraganadakuon_handwrite_zasound_clear",
    "achievement_hiraganadakuon_handwrite_dasound_clear",
    "achievement_hiraganadakuon_handwrite_basound_clear",
    "achievement_hiraganadakuon_handwrite_pasound_clear",
    "achievement_katakana_handwrite_asound_clear",
    "achievement_katakana_handwrite_kasound_clear",
    "achievement_katakana_handwrite_sasound_clear",
    "achievement_katakana_handwrite_tasound_clear",
    "achievement_katakana_handwrite_nasound_clear",
    "achievement_katakana_handwrite_hasound_clear",
    "achievement_katakana_handwrite_masound_clear",
    "achievement_katakana_handwrite_yasound_clear",
    "achievement_katakana_handwrite_rasound_clear",
    "achievement_katakana_handwrite_wasound_clear",
    "achievement_katakanadakuon_handwrite_gasound_clear",
    "achievement_katakanadakuon_handwrite_zasound_clear",
    "achievement_katakanadakuon_handwrite_dasound_clear",
    "achievement_katakanadakuon_handwrite_basound_clear",
    "achievement_katakanadakuon_handwrite_pasound_clear",
};
}  // namespace

// The limit repeats the table's size and has to change with it.
const char* RowAchievementConstant(int row) {
    return row >= 0 && row < 30 ? kRowAchievements[row] : "";
}

// Does not check the row itself, so callers should pass 0-29.
void ReportRowAchievement(int row) {
    eng::GameObject* o = eng::Find("TsunaguObject");
    auto* client = o ? o->GetComponent<CTsunaguObject>() : nullptr;
    if (!client) {
        eng::Log::Warn(std::string("no game-services client to report ") +
                       RowAchievementConstant(row));
        return;
    }
    client->IncremnetAchievement(CTsunaguConstants::Id(RowAchievementConstant(row)));
}
