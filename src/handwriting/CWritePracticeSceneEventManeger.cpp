/*
 * Keeps the handwriting screen's shared state and turns the shown kana's practice count into
 * progress, unlocks and coins. Start picks the kana set from the hand-off; after that
 * CheckLockState drives the rest, reading the count from the record object and moving the bar. The
 * completion that reaches kUnlockCount also sets off the confetti and the row check, which may
 * open the row's announcement and pay for the row. Past that count coins come only through the
 * timed reward, whose countdown rechecks itself each second until the wait is over.
 */
#include "handwriting/CWritePracticeSceneEventManeger.h"

#include <cmath>

#include "content/CCoinManeger.h"
#include "content/CNihongoList.h"
#include "content/CNihongoRecordData.h"
#include "content/CTextManeger.h"
#include "content/KanaSets.h"
#include "content/Prices.h"
#include "content/ScreenHandOff.h"
#include "content/StoreKeys.h"
#include "handwriting/CWritePracticeSceneCracker.h"
#include "handwriting/CWritePracticeSceneUnlockAnimation.h"
#include "handwriting/RowAchievements.h"
#include "handwriting/WritePracticeScene.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/store/ProgressStore.h"
#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"

namespace {
constexpr int kUnlockCount = 3;

}  // namespace

void CWritePracticeSceneEventManeger::Start() {
    // The catalogue copies the translations when it fills the set, so the texts come first.
    if (!CTextManeger::IsLoaded()) CTextManeger::Start();
    m_bButtonLock = false;
    m_bDialogOpen = false;
    m_nScreenType = kTracing;
    m_bIsUnlock = true;
    m_IsMoviePlayButtonShow = false;
    m_nMaxNihongoNumber = 0;
    const ScreenHandOff handOff = ReadHandOff();
    m_nNihongoNumber = handOff.startKana.value_or(0);
    const int script = handOff.script.value_or(0);
    const int category = handOff.category.value_or(0);
    m_nNihongoModeNumber = 0;
    // Values absent from the hand-off became 0 above and fail this test, which leaves
    // m_nMaxNihongoNumber at 0. That size, not the mode number, marks an unknown choice below,
    // since mode 0 is also a real set.
    if ((script == 1 || script == 2) && category >= 1 && category <= 3) {
        m_nNihongoModeNumber = KanaSetNumber(script, category);
        m_nMaxNihongoNumber = KanaSetSize(m_nNihongoModeNumber);
    } else {
        eng::Log::Warn("handwriting: no kana set for PracticeIsHiragana " + std::to_string(script) +
                       ", PracticeCategoryNumber " + std::to_string(category));
    }
    eng::GameObject* listObject = eng::Find("NihongoList");
    if (auto* list = listObject ? listObject->GetComponent<CNihongoList>() : nullptr) {
        // An unknown choice shows an empty set rather than a set the user did not pick.
        if (m_nMaxNihongoNumber > 0)
            list->InitializeNihongo(m_nNihongoModeNumber);
        else
            list->InitializeNihongo(-1);
    }
}

void CWritePracticeSceneEventManeger::Publish(eng::FieldWriter& out) const {
    out.Field("m_nScreenType", m_nScreenType);
    out.Field("m_bButtonLock", m_bButtonLock);
    out.Field("m_bDialogOpen", m_bDialogOpen);
    out.Field("m_nNihongoNumber", m_nNihongoNumber);
    out.Field("m_nMaxNihongoNumber", m_nMaxNihongoNumber);
    out.Field("m_nNihongoModeNumber", m_nNihongoModeNumber);
    out.Field("m_bIsUnlock", m_bIsUnlock);
    out.Field("m_IsMoviePlayButtonShow", m_IsMoviePlayButtonShow);
}

// Looked up anew on each call and null when the object or its component is absent, so callers test
// the result before use.
CNihongoRecordData* CWritePracticeSceneEventManeger::Record() const {
    eng::GameObject* o = eng::Find("NihongoRecordData");
    return o ? o->GetComponent<CNihongoRecordData>() : nullptr;
}

void CWritePracticeSceneEventManeger::AnimateBar(float from, float to) {
    eng::TweenOptions options;
    options.ease = eng::Ease::OutExpo;
    eng::Tweens::ValueTo(*this, from, to, 0.3f, {*this, [this](float v) { SetLockProgressBar(v); }},
                         options);
}

void CWritePracticeSceneEventManeger::SetLockProgressBar(float fValue) {
    if (eng::GameObject* bar = eng::Find("UnlockProgressBar")) bar->localScale = {fValue, 1, 1};
}

// The flag goes to true although nothing is known of the kana yet: CheckLockState celebrates only
// when it finds false, so a kana that already stands at 3 is not celebrated again when it is
// merely shown.
void CWritePracticeSceneEventManeger::ResetLockState() {
    m_bIsUnlock = true;
    if (eng::GameObject* bar = eng::Find("UnlockProgressBar")) bar->localScale = {0, 0, 0};
}

// Counts 1, 2 and 3 bring the bar to 0.3, 0.6 and 1; a count of 0 leaves bar and flag as they are.
// Coins are paid and the reward time is set only when bSetPointTime is true.
void CWritePracticeSceneEventManeger::CheckLockState(bool bSetPointTime) {
    CNihongoRecordData* record = Record();
    if (!record) return;
    int c = record->m_nPracticeCount;
    if (c > kUnlockCount) {
        m_bIsUnlock = true;
        SetLockProgressBar(1);
        if (bSetPointTime) PayTimedReward();
    } else if (c == kUnlockCount) {
        // False here means that count 1 or 2 was seen since the last reset, so this call is the
        // step from 2 to 3.
        if (!m_bIsUnlock) {
            // This completion unlocks the kana.
            AnimateBar(0.6f, 1.0f);
            if (eng::GameObject* o = eng::Find("Cracker"))
                if (auto* cracker = o->GetComponent<CWritePracticeSceneCracker>())
                    cracker->CrackStart();
            // Runs before SetCoin, so that the balance SetCoin writes to the screen already
            // includes coins paid for the row.
            CheckAchievement();
            SetLockProgressBar(1);
            if (bSetPointTime) record->setPointGetTime();
        }
        m_bIsUnlock = true;
        SetLockProgressBar(1);
        if (bSetPointTime) SetCoin();
    } else if (c == 2) {
        m_bIsUnlock = false;
        AnimateBar(0.3f, 0.6f);
        if (bSetPointTime) SetCoin();
    } else if (c == 1) {
        m_bIsUnlock = false;
        AnimateBar(0, 0.3f);
        if (bSetPointTime) SetCoin();
    }
    // Comes after the branches because they may have called setPointGetTime, and the countdown has
    // to show the wait that follows.
    CheckGetPointTimer();
}

// The record's remaining time is text, and exactly "0" means the wait is over; anything else pays
// nothing. Setting the time after the payment begins the next wait.
void CWritePracticeSceneEventManeger::PayTimedReward() {
    CNihongoRecordData* record = Record();
    if (!record || record->getNokorijikan() != "0") return;
    SetCoin();
    record->setPointGetTime();
}

bool CWritePracticeSceneEventManeger::ShownKanaUnlocked() const {
    const CNihongoRecordData* record = Record();
    return record && record->m_nPracticeCount >= kUnlockCount;
}

// Goes through the shown kana's row and gives up at the first member below kUnlockCount. A row
// with firstIndex 5 and count 5 checks entries 5 to 9. The shown kana is loaded by file name like
// the others, so its new count must be stored before this runs.
void CWritePracticeSceneEventManeger::CheckAchievement() {
    int row = KanaRowNumberOf(m_nNihongoModeNumber, m_nNihongoNumber);
    const KanaRow* info = KanaRowByNumber(row);
    if (!info) return;
    const auto& entries = KanaSetEntries(info->setNumber);
    // Each member is read into a record of its own; the screen's record keeps the shown kana.
    CNihongoRecordData member;
    for (int i = info->firstIndex; i < info->firstIndex + info->count; ++i) {
        // A row that reaches past the set's entries ends the check without a reward instead of
        // indexing outside the vector.
        if (i < 0 || i >= static_cast<int>(entries.size())) return;
        member.LoadNihongoRecordData(entries[static_cast<std::size_t>(i)].fileName);
        if (member.m_nPracticeCount < kUnlockCount) return;
    }
    ReportRowAchievement(row);
    StartUnlockAnimation(info->label, row);
}

void CWritePracticeSceneEventManeger::StartUnlockAnimation(const std::string& strLineName,
                                                           int nLineNumber) {
    auto& store = eng::ProgressStore::Instance();
    std::string key = StoreKeys::HandWriteUnlock(nLineNumber);
    // The stored key limits the announcement to once per row number; the coins below lie outside
    // this test and are paid on every call.
    if (store.GetInt(key, 0) == 0) {
        if (eng::GameObject* o = eng::Find("UnlockAnimation"))
            if (auto* announcement = o->GetComponent<CWritePracticeSceneUnlockAnimation>())
                announcement->StartUnlockAnimation(strLineName);
        store.SetInt(key, 1);
    }
    CCoinManeger::CoinWoKakutoku(Prices::kRowWritten);
}

// Modes 0 and 3 pay one price, 1 and 4 another, and any other mode pays nothing. The balance text
// is rewritten in each case.
void CWritePracticeSceneEventManeger::SetCoin() {
    int coins = 0;
    if (m_nNihongoModeNumber == 0 || m_nNihongoModeNumber == 3)
        coins = Prices::kBasicKanaWritten;
    else if (m_nNihongoModeNumber == 1 || m_nNihongoModeNumber == 4)
        coins = Prices::kDakuonKanaWritten;
    if (coins > 0) CCoinManeger::CoinWoKakutoku(coins);
    WritePracticeScene::SetText("CoreStateBar_Text", std::to_string(CCoinManeger::getCoin()));
}

void CWritePracticeSceneEventManeger::CheckGetPointTimer() {
    // Every completion checks at once; the chain of checks a second stays one chain.
    CancelInvoke("CheckGetPointTimer");
    CNihongoRecordData* record = Record();
    if (!record) return;
    std::string left = record->getNokorijikan();
    eng::GameObject* background = eng::Find("CountCount_Background");
    if (left == "0") {
        eng::TweenOptions options;
        options.ease = eng::Ease::Linear;
        if (background) eng::Tweens::ScaleTo(background, {0, 0, 0}, 0.2f, options);
        // Returning without a new Invoke ends the chain; the next CheckLockState call with a
        // record starts it again if time is left.
        return;
    }
    eng::TweenOptions options;
    options.ease = eng::Ease::Spring;
    if (background) eng::Tweens::ScaleTo(background, {1, 1, 0}, 0.3f, options);
    WritePracticeScene::SetText("CountCountText", left);
    Invoke("CheckGetPointTimer", 1.0f, [this] { CheckGetPointTimer(); });
}

// Counts the shown number from the present balance to that plus nPoint, so it must be called
// before the balance itself changes: at 120 with nPoint -50 it runs from 120 to 70, but after the
// deduction it would run from 70 to 20.
void CWritePracticeSceneEventManeger::CoinInDecreaseAnimation(int nPoint) {
    // In double precision: a float cannot hold every balance (16777217 and above, or the
    // largest one) and would show numbers that were never the balance.
    const double from = CCoinManeger::getCoin();
    eng::TweenOptions options;
    options.ease = eng::Ease::Linear;
    eng::Tweens::PreciseValueTo(*this, from, from + nPoint, 0.5f,
                                {*this, [this](double v) { CoinInDecreaseAnimationUpdate(v); }},
                                options);
}

void CWritePracticeSceneEventManeger::CoinInDecreaseAnimationUpdate(double value) {
    // The cast drops the fraction, so a step at 119.7 shows 119.
    WritePracticeScene::SetText("CoreStateBar_Text", std::to_string(static_cast<long long>(value)));
}
