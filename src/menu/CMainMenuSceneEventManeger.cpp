/*
 * Holds the main menu's state and does the work its other scripts share: judging the stored test
 * results at start, building the handwriting list, running the coin counter, playing sounds and
 * reporting achievements. Configure stores the clip names that Start loads, so it has to run
 * first. Start resets the state and ends in TestValueLoad, which may open a celebration. The list
 * builders read the chosen script and category from the shared fields and pass one row at a time
 * to CreatePanel, which takes its texts from the catalogue and its lock state from the store.
 * Scene objects are looked up by name when needed.
 */
#include "menu/CMainMenuSceneEventManeger.h"

#include "content/CCoinManeger.h"
#include "content/CNihongoList.h"
#include "content/CTextManeger.h"
#include "content/KanaSets.h"
#include "content/Prices.h"
#include "content/StoreKeys.h"
#include "menu/CMainMenuUnlockAnimation.h"
#include "menu/MainMenuScene.h"
#include "menu/MenuProgress.h"
#include "platform/store/ProgressStore.h"
#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"
#include "title/CTsunaguConstants.h"
#include "title/CTsunaguObject.h"

using namespace MainMenuScene;

namespace {
// CreatePanel relies on this prefab's child order: 0 is the row's heading, 2 to 6 are the five
// kana cells, 7 and 8 are the overlays of a locked row.
constexpr const char* kPanelPrefab = "Prefabs/CharacterSelectPanel";
// The five tests of one kana set, as letter and level. Six sets make 30 tests, the number
// TestValueLoad compares with, so a change here must change that limit too. The letter is held as
// an int and cast back to char for the store keys.
constexpr int kTestLevels[][2] = {{'P', 1}, {'P', 2}, {'P', 3}, {'W', 1}, {'W', 2}};

// The catalogue label "か[ka]" split into its kana and the rest.
void FillCell(eng::GameObject* cell, const std::string& label) {
    // Child 0 takes the romaji and child 1 the kana. The cut is in bytes: "か" is three bytes in
    // UTF-8, so substr(3) leaves "[ka]". This needs the glyph to be the start of the label. An
    // empty label blanks both texts, which is how the gaps in a row are made.
    if (!cell || cell->ChildCount() < 2) return;
    auto* romaji = cell->Child(0)->GetComponent<eng::Text>();
    auto* kana = cell->Child(1)->GetComponent<eng::Text>();
    std::string glyph = label.empty() ? "" : KanaOfLabel(label, false);
    if (romaji) romaji->SetText(label.substr(glyph.size()));
    if (kana) kana->SetText(glyph);
}
}  // namespace

// Searches by object name on each call and may give null, so callers test the result.
CMainMenuSceneEventManeger* MainMenuScene::EventManager() {
    return ComponentOn<CMainMenuSceneEventManeger>("MainMenuSceneEventManeger");
}

void CMainMenuSceneEventManeger::Configure(const eng::XmlNode& node) {
    // Without the attribute the click keeps its default clip. The other three names become empty,
    // and their sounds then stay silent.
    m_clickClip = node.attribute("clickClip").as_string(m_clickClip.c_str());
    m_kirakiraClip = node.attribute("kirakiraClip").as_string("");
    m_levelupClip = node.attribute("levelupClip").as_string("");
    m_nextStageClip = node.attribute("nextStageClip").as_string("");
}

void CMainMenuSceneEventManeger::Start() {
    // The menu may be the run's first screen, and its start-up already shows texts (the
    // all-tests celebration) before the load controller starts.
    if (!CTextManeger::IsLoaded()) CTextManeger::Start();
    auto& store = eng::ProgressStore::Instance();
    // The volume is stored in whole tenths, so 5 becomes 0.5. At 0 the mute button also has to
    // show its off picture, because the layout's picture is for sound on.
    int volume =
        store.GetInt(StoreKeys::kWritePracticeKoukaonVolume, StoreKeys::kDefaultKoukaonVolume);
    m_fVolume = volume / 10.f;
    if (volume == 0) SetSprite("Mute_Button", "Object/Sound_off");

    // The state is reset before TestValueLoad runs. A celebration opened there sets its own screen
    // type, which a later reset to kLoading would overwrite.
    m_bButtonLock = false;
    m_bLoading = true;
    m_IsMoviePlayButtonShow = false;
    m_bSubMenuIsAnimation = false;
    m_bDialogOpen = false;
    m_nSubMenuPage3_OptionNumber = 0;
    m_nScreenType = kLoading;
    m_nMainMenuSelectOptionNumber = kModePractice;
    m_nSubMenuPageNumber = 1;
    m_nSelectedLevelNumber = 1;
    m_bTabAnimation = false;
    m_AudioSource = eng::AudioClip::Load(m_clickClip);
    const auto load = [](const std::string& name) {
        // No load is tried for a name the layout left out. The clip stays default-made, and Play
        // tests for validity before using it.
        return name.empty() ? eng::AudioClip{} : eng::AudioClip::Load(name);
    };
    m_AudioClip_Kirakira_Sound = load(m_kirakiraClip);
    m_AudioClip_Levelup_Sound = load(m_levelupClip);
    m_AudioClip_NextStage_Sound = load(m_nextStageClip);
    // Comes last because it may open the celebration, which needs the texts loaded and the state
    // already reset.
    TestValueLoad();
}

void CMainMenuSceneEventManeger::Publish(eng::FieldWriter& out) const {
    out.Field("m_nScreenType", m_nScreenType);
    out.Field("m_nMainMenuSelectOptionNumber", m_nMainMenuSelectOptionNumber);
    out.Field("m_bButtonLock", m_bButtonLock);
    out.Field("m_bLoading", m_bLoading);
    out.Field("m_bDialogOpen", m_bDialogOpen);
    out.Field("m_nSubMenuPageNumber", m_nSubMenuPageNumber);
    out.Field("m_bSubMenuIsAnimation", m_bSubMenuIsAnimation);
    out.Field("m_bSubMenuPage1_IsHiragana", m_bSubMenuPage1_IsHiragana);
    out.Field("m_nSubMenuPage2_CategoryNumber", m_nSubMenuPage2_CategoryNumber);
    out.Field("m_nSubMenuPage3_OptionNumber", m_nSubMenuPage3_OptionNumber);
    out.Field("m_bTestPLevel2IsUnlock", m_bTestPLevel2IsUnlock);
    out.Field("m_bTestPLevel3IsUnlock", m_bTestPLevel3IsUnlock);
    out.Field("m_bTestPLevelAllUnlock", m_bTestPLevelAllUnlock);
    out.Field("m_bTestWLevel2IsUnlock", m_bTestWLevel2IsUnlock);
    out.Field("m_bTestWLevelAllUnlock", m_bTestWLevelAllUnlock);
    out.Field("m_nTestPLevel1BestRecord", m_nTestPLevel1BestRecord);
    out.Field("m_nTestPLevel2BestRecord", m_nTestPLevel2BestRecord);
    out.Field("m_nTestPLevel3BestRecord", m_nTestPLevel3BestRecord);
    out.Field("m_nTestWLevel1BestRecord", m_nTestWLevel1BestRecord);
    out.Field("m_nTestWLevel2BestRecord", m_nTestWLevel2BestRecord);
    out.Field("m_nSelectedLevelNumber", m_nSelectedLevelNumber);
    out.Field("m_strUnlockKeyName", m_strUnlockKeyName);
    out.Field("m_bWorldRecordChallengOpen", m_bWorldRecordChallengOpen);
    out.Field("m_bWorldRecordChallengOpenReady", m_bWorldRecordChallengOpenReady);
    out.Field("m_IsMoviePlayButtonShow", m_IsMoviePlayButtonShow);
    out.Field("m_fVolume", m_fVolume);
    out.Field("m_bTabAnimation", m_bTabAnimation);
}

// Turns the script flag into the number KanaSetNumber expects, 1 for hiragana and 2 for katakana.
// Sets 0 to 2 are hiragana and 3 to 5 katakana, so katakana with category 2 is set 4.
int CMainMenuSceneEventManeger::SelectedSetNumber() const {
    return KanaSetNumber(m_bSubMenuPage1_IsHiragana ? 1 : 2, m_nSubMenuPage2_CategoryNumber);
}

// ---- start-time evaluation ----

void CMainMenuSceneEventManeger::TestValueLoad() {
    m_nSelectedLevelNumber = 1;
    auto& store = eng::ProgressStore::Instance();
    // Open and ready are separate: a challenge that is open also counts as ready, but being ready
    // does not open it.
    m_bWorldRecordChallengOpen = store.GetInt(StoreKeys::kWorldRecordChallengOpen, 0) == 1;
    m_bWorldRecordChallengOpenReady =
        m_bWorldRecordChallengOpen ||
        store.GetInt(StoreKeys::kWorldRecordChallengOpenReady, 0) == 1;
    // With neither flag stored, one cleared level 1 of either test in any set is enough. The loop
    // stops at the first one found. The result is kept in the field and not written to the store,
    // so it is worked out again at the next start.
    for (int set = 0; set < kKanaSetCount && !m_bWorldRecordChallengOpenReady; ++set)
        m_bWorldRecordChallengOpenReady =
            MenuProgress::LevelCleared(set, StoreKeys::kPronunciationTest, 1) ||
            MenuProgress::LevelCleared(set, StoreKeys::kWordTest, 1);

    int cleared = 0;
    // The script is 0 or 1 here, with 0 for hiragana, unlike the 1 and 2 of KanaSetNumber.
    // CheckTestClearState converts it.
    for (int script : {0, 1})
        for (int category = 1; category <= 3; ++category)
            for (const auto& [letter, level] : kTestLevels)
                if (CheckTestClearState(script, category, letter == 'P' ? 1 : 2, level)) ++cleared;
    // 2 scripts times 3 categories times 5 tests gives 30, so a single test not cleared keeps this
    // closed. The stored flag makes the reward a one-time one.
    if (cleared >= 30 && store.GetInt(StoreKeys::kTestAllClear, 0) == 0) {
        if (CTsunaguObject* client = Tsunagu())
            client->IncremnetAchievement(CTsunaguConstants::achievement_test_all_clear());
        if (CMainMenuUnlockAnimation* celebration = Celebration())
            celebration->StartUnlockAnimation(Text("AllTest_Text"), Text("Clear_Text"));
        // The flag and the coins do not depend on the client or the celebration being present. The
        // flag is written before the coins are paid, so a stop between the two cannot lead to a
        // second payment.
        store.SetInt(StoreKeys::kTestAllClear, 1);
        CCoinManeger::CoinWoKakutoku(Prices::kAllTestsCleared);
    }
}

bool CMainMenuSceneEventManeger::CheckTestClearState(int nHiragana, int nCategory, int nTestOption,
                                                     int nLevel) const {
    if (nCategory < 1 || nCategory > 3) return false;
    // Option 1 is the pronunciation test and 2 the word test. Another number yields 0, which the
    // next check turns into "not cleared" instead of building a key from it.
    char letter = nTestOption == 1   ? StoreKeys::kPronunciationTest
                  : nTestOption == 2 ? StoreKeys::kWordTest
                                     : 0;
    if (!letter) return false;
    return MenuProgress::LevelCleared(KanaSetNumber(nHiragana == 0 ? 1 : 2, nCategory), letter,
                                      nLevel);
}

void CMainMenuSceneEventManeger::SubMenuPageAnimationEnd() {
    m_bSubMenuIsAnimation = false;
}

// ---- the row list ----

void CMainMenuSceneEventManeger::setWritePracticeContentPanelData() {
    eng::GameObject* content = Object("Content");
    if (!content) return;
    // The old rows go first, because the builders only add panels. Category 3 has no branch below,
    // so its list is left empty.
    for (const auto& child : content->Children()) child->Destroy();
    if (m_nSubMenuPage2_CategoryNumber == 2)
        CreateDakuonbContentPanelData();
    else if (m_nSubMenuPage2_CategoryNumber == 1)
        CreateHiraganaKatakanaContentPanelData();
    // A rebuilt list starts at its first row.
    if (content->parent())
        if (auto* view = content->parent()->GetComponent<eng::ScrollView>()) view->ScrollToStart();
}

void CMainMenuSceneEventManeger::CreatePanel(int p, float y, int row, int labelIndex,
                                             const int (&cells)[5]) {
    eng::GameObject* content = Object("Content");
    auto* list = ComponentOn<CNihongoList>("NihongoList");
    if (!content || !list) return;
    eng::GameObject* panel = eng::World::Get().Instantiate(kPanelPrefab, content);
    if (!panel) return;
    // The name carries the position in the list, not the row number: the first katakana panel is
    // number 0 although its row is 15.
    panel->name = "CharacterSelectPanel" + std::to_string(p);
    panel->localPosition = {0, y, 0};
    const auto label = [list](int index) {
        // An index of -1, or one past the catalogue's end, gives an empty label, so gaps need no
        // special case in the cells.
        return index >= 0 && index < list->Count()
                   ? list->m_strPronunciation[static_cast<std::size_t>(index)]
                   : std::string();
    };
    // The highest child used below is 8. A prefab with fewer than nine children is logged and its
    // panel stays in the list unfilled.
    if (panel->ChildCount() < 9) {
        LogMissing(kPanelPrefab, true);
        return;
    }
    if (auto* text = panel->Child(0)->GetComponent<eng::Text>())
        text->SetText(KanaOfLabel(label(labelIndex), false));
    for (int c = 0; c < 5; ++c)
        FillCell(panel->Child(static_cast<std::size_t>(c + 2)), label(cells[c]));
    // Scaling to zero hides the overlays of an unlocked row. For a locked row they keep the
    // prefab's scale.
    if (eng::ProgressStore::Instance().GetInt(StoreKeys::HandWriteUnlock(row), 0) == 1)
        for (std::size_t overlay : {7u, 8u}) panel->Child(overlay)->localScale = {0, 0, 0};
}

void CMainMenuSceneEventManeger::CreateHiraganaKatakanaContentPanelData() {
    // The height has to hold the ten rows: the last one sits at -130 * 9 - 70 = -1240. Adding rows
    // or changing the spacing means changing this size too.
    if (eng::GameObject* content = Object("Content")) content->size = {490, 1315};
    for (int p = 0; p < 10; ++p) {
        // Rows are numbered across both scripts: hiragana has 0 to 9 here and katakana 15 to 24.
        // The number selects the unlock key, while the label indices are the same for both
        // scripts.
        int row = m_bSubMenuPage1_IsHiragana ? p : p + 15;
        float y = -130.f * p - 70;
        // This row has three kana, placed in the first, third and fifth cells. It takes two
        // indices fewer than a full row, so the next one starts at 38 instead of 5 * 8 = 40, and
        // the last at 43.
        if (p == 7) {
            CreatePanel(p, y, row, 35, {35, -1, 36, -1, 37});
        } else if (p == 8) {
            CreatePanel(p, y, row, 38, {38, 39, 40, 41, 42});
        } else if (p == 9) {
            CreatePanel(p, y, row, 43, {43, -1, 44, -1, 45});
        } else {
            int f = 5 * p;
            CreatePanel(p, y, row, f, {f, f + 1, f + 2, f + 3, f + 4});
        }
    }
}

void CMainMenuSceneEventManeger::CreateDakuonbContentPanelData() {
    if (eng::GameObject* content = Object("Content")) content->size = {490, 680};
    for (int p = 0; p < 5; ++p) {
        // Indices start at 0 again, as in the other list, so the panels show whatever catalogue
        // NihongoList holds when they are built. Rows are 10 to 14 for hiragana and 25 to 29 for
        // katakana.
        int f = 5 * p;
        CreatePanel(p, -135.f * p - 65, m_bSubMenuPage1_IsHiragana ? p + 10 : p + 25, f,
                    {f, f + 1, f + 2, f + 3, f + 4});
    }
}

// ---- the level page ----

void CMainMenuSceneEventManeger::SetLevelTexts(int nLevel, int nBestRecord) {
    SetText("LevelInfomationText",
            Text("SubMenu_ForthPage_Test_Level_Text") + std::to_string(nLevel));
    // A record of 0 stands for "no result yet", so a test that ended with 0 points reads the same
    // as one not taken.
    SetText("LevelInfomationKirokuText",
            nBestRecord == 0
                ? Text("SubMenu_ForthPage_Test_NoPoint_Text")
                : std::to_string(nBestRecord) + Text("SubMenu_ForthPage_Test_Point_Text"));
}

void CMainMenuSceneEventManeger::SetHatuonLevel1() {
    m_nSelectedLevelNumber = 1;
    SetSprite("Level3_2", "Object/star_select_ok");
    SetSprite("Level3_3", "Object/star_select_ok");
    // The record comes from the field, which must already hold the chosen set's value when the
    // page is set up.
    SetLevelTexts(1, m_nTestPLevel1BestRecord);
}

void CMainMenuSceneEventManeger::SetWordLevel1() {
    m_nSelectedLevelNumber = 1;
    SetSprite("Level2_2", "Object/star_select_ok");
    SetLevelTexts(1, m_nTestWLevel1BestRecord);
}

void CMainMenuSceneEventManeger::SetStarAlpha(float fValue) {
    eng::GameObject* subMenu = Object("SubMenu");
    // The faded image is the submenu's first child, so the order of its children matters. White
    // keeps the picture's own colours and only the alpha changes.
    eng::GameObject* backdrop = subMenu ? subMenu->Child(0) : nullptr;
    if (auto* image = backdrop ? backdrop->GetComponent<eng::Image>() : nullptr)
        image->SetColor({1, 1, 1, fValue});
}

// ---- coins and sounds ----

void CMainMenuSceneEventManeger::CoinInDecreaseAnimation(int nPoint) {
    // A change that comes while the counter still runs continues from the wallet's balance.
    eng::Tweens::Stop(m_coinCounter);
    // The count starts at the balance read now and ends at that plus nPoint, which may be
    // negative: 120 with -50 runs down to 70. It should therefore be called before the wallet
    // books the change, or the counter ends off by nPoint.
    const double from = CCoinManeger::getCoin();
    eng::TweenOptions options;
    options.ease = eng::Ease::Linear;
    eng::Tweens::PreciseValueTo(m_coinCounter, from, from + nPoint, 0.5f,
                                {*this, [this](double v) { CoinInDecreaseAnimationUpdate(v); }},
                                options);
}

void CMainMenuSceneEventManeger::CoinInDecreaseAnimationUpdate(double fValue) {
    // The fraction is cut, so 119.7 shows as 119. Working in double keeps large balances exact,
    // where a float loses whole numbers above 16,777,216.
    SetText("CoreStateBar_Text", std::to_string(static_cast<long long>(fValue)));
}

void CMainMenuSceneEventManeger::Play(const eng::AudioClip& clip) const {
    // The volume is read for each sound, so a change to m_fVolume is heard from the next one on.
    if (clip.IsValid()) eng::Audio::PlayOneShot(clip, m_fVolume);
}
void CMainMenuSceneEventManeger::PlayAudio_ClickSound() {
    Play(m_AudioSource);
}
void CMainMenuSceneEventManeger::PlayAudio_KirakiraSound() {
    Play(m_AudioClip_Kirakira_Sound);
}
void CMainMenuSceneEventManeger::PlayAudio_LevelupSound() {
    Play(m_AudioClip_Levelup_Sound);
}
void CMainMenuSceneEventManeger::PlayAudio_NextStageSound() {
    Play(m_AudioClip_NextStage_Sound);
}

// ---- game services ----

void CMainMenuSceneEventManeger::SetAchievement() {
    CTsunaguObject* client = Tsunagu();
    if (!client) return;
    client->PostRowsNotYetPosted();
    // Sets 2 and 5 are left out because they have no handwriting rows. A set is reported when its
    // cleared rows equal its full row count.
    for (int set : {0, 1, 3, 4})
        if (MenuProgress::ClearedRowsOfSet(set) == static_cast<int>(KanaRowsOfSet(set).size()))
            client->IncremnetAchievement(CTsunaguConstants::SetCompleteAchievement(set));
    // A best record of 100 is what earns a level's achievement. Nothing here notes what was
    // already reported, so each call sends the reached ones again.
    for (int set = 0; set < kKanaSetCount; ++set)
        for (const auto& [letter, level] : kTestLevels)
            if (eng::ProgressStore::Instance().GetInt(
                    StoreKeys::TestBestRecord(set, static_cast<char>(letter), level), 0) == 100)
                client->IncremnetAchievement(
                    CTsunaguConstants::TestLevelAchievement(set, static_cast<char>(letter), level));
}

void CMainMenuSceneEventManeger::TsunaguShowUIIconAnimationStart(bool bShow) {
    eng::TweenOptions options;
    options.ease = eng::Ease::InOutQuart;
    float s = bShow ? 1.f : 0.f;
    // Signed out, only the mute button is scaled and the two service icons keep their present
    // size.
    std::vector<const char*> icons = {"Mute_Button"};
    if (SignedIn()) icons = {"Achievement_Icon", "LeaderBoard_Icon", "Mute_Button"};
    for (const char* name : icons)
        if (eng::GameObject* icon = Object(name))
            eng::Tweens::ScaleTo(icon, {s, s, 1}, 0.3f, options);
}

void CMainMenuSceneEventManeger::StarsShowAnimation() {
    // The fade waits 0.3 s, so the alpha is cleared at once; otherwise the backdrop would stay at
    // its old strength until the fade begins.
    SetStarAlpha(0);
    eng::TweenOptions options;
    options.delay = 0.3f;
    options.ease = eng::Ease::Linear;
    eng::Tweens::ValueTo(*this, 0, 1, 0.5f, {*this, [this](float v) { SetStarAlpha(v); }}, options);
}
