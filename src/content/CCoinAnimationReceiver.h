#pragma once

// A screen controller that shows the coin balance and animates its changes. The wallet calls
// it before the balance changes, so the receiver animates from CCoinManeger::getCoin() to that
// value + NPOINT.
class CCoinAnimationReceiver {
  public:
    virtual ~CCoinAnimationReceiver() = default;
    virtual void CoinInDecreaseAnimation(int nPoint) = 0;
};
