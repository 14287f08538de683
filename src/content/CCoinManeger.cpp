#include "content/CCoinManeger.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include "content/CCoinAnimationReceiver.h"
#include "content/StoreKeys.h"
#include "platform/engine/DecimalText.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/ScreenHooks.h"
#include "platform/store/ProgressStore.h"

int CCoinManeger::m_nCoin = 0;
bool CCoinManeger::m_bLoaded = false;

namespace {

// The stored balance as whole coins, whatever type an older build or another tool wrote it
// with: an exact number as it is; a fraction rounded down (no coin is made up); a value past
// the 32-bit range at its end; a negative one (an older build's overdraft, which would lock
// every purchase and show a debt) and anything that is no number as 0.
struct StoredBalance {
    int coins = 0;
    std::string stored;      // the value as it was, for the log
    bool converted = false;  // it was not a 32-bit integer
    bool changed = false;    // the coins differ from the number that was stored
};

StoredBalance FromNumber(double value, std::string stored) {
    StoredBalance b;
    b.stored = std::move(stored);
    if (std::isnan(value) || value < 0)
        b.coins = 0;
    else if (value >= static_cast<double>(INT_MAX))
        b.coins = INT_MAX;
    else
        b.coins = static_cast<int>(std::floor(value));
    b.changed = !(static_cast<double>(b.coins) == value);
    return b;
}

StoredBalance ReadStoredBalance(const eng::ProgressStore& store) {
    using Type = eng::ProgressStore::Type;
    const char* key = StoreKeys::kGameCoin;
    switch (store.TypeOf(key)) {
        case Type::None:
            return {};
        case Type::Int: {
            const int coins = store.GetInt(key, 0);
            return FromNumber(coins, std::to_string(coins));
        }
        case Type::Float: {
            const float coins = store.GetFloat(key, 0);
            StoredBalance b = FromNumber(coins, "float " + std::to_string(coins));
            b.converted = true;
            return b;
        }
        case Type::String: {
            const std::string text = store.GetString(key, "");
            double number = std::numeric_limits<double>::quiet_NaN();
            const char* end = text.data() + text.size();
            const auto [ptr, ec] = eng::RealFromChars(text.data(), end, number);
            // A number past double's range still says "very many".
            if (ec == std::errc::result_out_of_range && ptr == end)
                number = text.front() == '-' ? -HUGE_VAL : HUGE_VAL;
            else if (ec != std::errc() || ptr != end)
                number = std::numeric_limits<double>::quiet_NaN();
            StoredBalance b = FromNumber(number, "text \"" + text + "\"");
            b.converted = true;
            return b;
        }
    }
    return {};
}

}  // namespace

void CCoinManeger::EnsureLoaded() {
    if (m_bLoaded) return;
    m_bLoaded = true;
    eng::ProgressStore& store = eng::ProgressStore::Instance();
    const StoredBalance balance = ReadStoredBalance(store);
    m_nCoin = balance.coins;
    if (balance.changed || balance.converted)
        eng::Log::Warn("the stored coin balance " + balance.stored + " reads as " +
                       std::to_string(m_nCoin));
    // A negative integer stays as it is until the next change of the balance writes it.
    if (!balance.converted) return;
    // Written back at once as what it now is, so that the next start reads it as it is; when
    // that drops something of the stored value the file is kept as it was first.
    if (balance.changed)
        store.KeepCopy("coins", "the coin balance " + balance.stored + " was changed to " +
                                    std::to_string(m_nCoin));
    Store();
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
