#pragma once
// The coin balance, shared by every screen for the whole run. Read from "GameCoin" at first use
// (converted to whole coins when stored otherwise, see EnsureLoaded); from then on the wallet is
// the truth and every change is written to the store at once.
#include <string>

class CCoinManeger {
  public:
    static int getCoin();
    // Earn: announces +NCOIN to the active screen, then adds it and stores the balance.
    static void CoinWoKakutoku(int nCoin);
    // Spend: false (nothing changes) when the balance would drop below 0 or NCOIN is negative;
    // otherwise announces -NCOIN, subtracts it, stores the balance and returns true.
    static bool CoinWoShouhisuru(int nCoin);
    // Whether the balance covers NCOIN.
    static bool CoinShouhiKanou(int nCoin);
    // Routes the balance animation to the active screen's event controller, if it has one.
    static void CoinInDecreaseAnimation(int nPoint);

    // Forgets the balance so that the next use reads "GameCoin" again (tests, a store reset).
    static void Unload();

  private:
    static void EnsureLoaded();
    static void Store();

    static int m_nCoin;
    static bool m_bLoaded;
};
