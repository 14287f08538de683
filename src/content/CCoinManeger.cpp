#include "content/CCoinManeger.h"

#include <cstdint>

#include "content/CCoinAnimationReceiver.h"
#include "content/StoreKeys.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/ScreenHooks.h"
#include "platform/store/ProgressStore.h"

int CCoinManeger::m_nCoin = 0;
bool CCoinManeger::m_bLoaded = false;

void CCoinManeger::EnsureLoaded() {
    if (m_bLoaded) return;
    m_nCoin = eng::ProgressStore::Instance().GetInt(StoreKeys::kGameCoin, 0);
    // No spend can make the balance negative; a negative one (an older build's overdraft) would
    // lock every purchase and show a debt, so it reads as an empty wallet.
    if (m_nCoin < 0) {
        eng::Log::Warn("the stored coin balance " + std::to_string(m_nCoin) + " reads as 0");
        m_nCoin = 0;
    }
    m_bLoaded = true;
}

void CCoinManeger::Store() {
    eng::ProgressStore::Instance().SetInt(StoreKeys::kGameCoin, m_nCoin);
}

int CCoinManeger::getCoin() {
    EnsureLoaded();
    return m_nCoin;
}

void CCoinManeger::CoinWoKakutoku(int nCoin) {
    EnsureLoaded();
    // The balance is a 32-bit integer that stops at its ends instead of wrapping; the screen is
    // told the change that happens, so that its display ends on the stored balance. It reads
    // the balance before the change: it animates from old to old + change.
    const int balance = eng::SaturatingAdd(m_nCoin, nCoin);
    CoinInDecreaseAnimation(balance - m_nCoin);
    m_nCoin = balance;
    Store();
}

bool CCoinManeger::CoinWoShouhisuru(int nCoin) {
    EnsureLoaded();
    if (nCoin < 0) {
        eng::Log::Warn("refused to spend a negative amount of coins: " + std::to_string(nCoin));
        return false;
    }
    if (!CoinShouhiKanou(nCoin)) return false;
    CoinInDecreaseAnimation(-nCoin);
    m_nCoin -= nCoin;
    Store();
    return true;
}

bool CCoinManeger::CoinShouhiKanou(int nCoin) {
    EnsureLoaded();
    return std::int64_t{m_nCoin} - nCoin >= 0;
}

void CCoinManeger::CoinInDecreaseAnimation(int nPoint) {
    EnsureLoaded();
    // Screens without an animated balance (title, tests) bind no receiver.
    if (CCoinAnimationReceiver* receiver =
            eng::ScreenHooks::Find<CCoinAnimationReceiver>("coin animation"))
        receiver->CoinInDecreaseAnimation(nPoint);
}

void CCoinManeger::Unload() {
    m_nCoin = 0;
    m_bLoaded = false;
}
