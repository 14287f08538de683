#include "content/CCoinManeger.h"

#include <cstdint>
#include <limits>

#include "content/CCoinAnimationReceiver.h"
#include "content/StoreKeys.h"
#include "platform/engine/Log.h"
#include "platform/engine/ScreenHooks.h"
#include "platform/store/ProgressStore.h"

int CCoinManeger::m_nCoin = 0;
bool CCoinManeger::m_bLoaded = false;

namespace {
// The balance is a 32-bit integer; sums beyond it stop at its ends instead of wrapping.
int Saturate(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
}  // namespace

void CCoinManeger::EnsureLoaded() {
    if (m_bLoaded) return;
    m_nCoin = eng::ProgressStore::Instance().GetInt(StoreKeys::kGameCoin, 0);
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
    // The receiver reads the balance before the change: it animates from old to old + nCoin.
    CoinInDecreaseAnimation(nCoin);
    m_nCoin = Saturate(std::int64_t{m_nCoin} + nCoin);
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
