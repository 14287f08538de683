#pragma once
// Keeps the canvas readable on tall screens: when the screen is more than twice as tall as it
// is wide, the canvas "Canvas" (and on the handwriting screen "YajirushiCanvas") is fitted to
// the screen's width alone, so nothing is cut off at the sides.
#include "platform/engine/Object.h"

class CAnalytice : public eng::Component {
  public:
    static constexpr float kTallRatio = 2.0f;
    const char* ClassName() const override { return "CAnalytice"; }
    void Start() override;
    void Publish(eng::FieldWriter& out) const override;

    // 0 = match the width only; 0.5 = the default balance of width and height.
    float m_fMatchWidthOrHeight = 0.5f;
};
