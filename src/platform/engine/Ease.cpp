#include "platform/engine/Ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <tweeny/tweeny.h>
#pragma GCC diagnostic pop

namespace eng {
namespace {

using tweeny::easing;

// Runs one of tweeny's curves over [0, 1].
template <typename Curve>
float Run(Curve, float t) {
    return Curve::template run<float>(t, 0.0f, 1.0f);
}

// Some of tweeny's curves (the exponential ones) stop short of their end points by 2^-10; this
// stretches them so the ends are exact and the curve stays continuous.
template <typename Curve>
float RunNormalised(Curve curve, float t) {
    const float start = Run(curve, 0.0f);
    const float end = Run(curve, 1.0f);
    return (Run(curve, t) - start) / (end - start);
}

// A damped spring released at distance 1 from its rest point: x(t) = e^(-k t) cos(w t), and the
// curve is 1 - x. The angular frequency of 2.5 pi puts a zero crossing of the cosine at t = 1,
// so the curve arrives at 1 without a jump; k = 6.5 makes the first overshoot peak near 1.10
// (at t ~ 0.31) and the following dip only 0.75 % under 1.
float Spring(float t) {
    constexpr float kDamping = 6.5f;
    constexpr float kFrequency = 2.5f * std::numbers::pi_v<float>;
    return 1.0f - std::exp(-kDamping * t) * std::cos(kFrequency * t);
}

constexpr std::array<std::pair<Ease, std::string_view>, 17> kNames{{
    {Ease::Linear, "linear"},
    {Ease::InQuad, "easeInQuad"},
    {Ease::OutQuad, "easeOutQuad"},
    {Ease::InOutQuad, "easeInOutQuad"},
    {Ease::InQuart, "easeInQuart"},
    {Ease::OutQuart, "easeOutQuart"},
    {Ease::InOutQuart, "easeInOutQuart"},
    {Ease::InQuint, "easeInQuint"},
    {Ease::OutQuint, "easeOutQuint"},
    {Ease::InOutQuint, "easeInOutQuint"},
    {Ease::InExpo, "easeInExpo"},
    {Ease::OutExpo, "easeOutExpo"},
    {Ease::InOutExpo, "easeInOutExpo"},
    {Ease::OutElastic, "easeOutElastic"},
    {Ease::Spring, "spring"},
    {Ease::InBack, "easeInBack"},
    {Ease::OutBack, "easeOutBack"},
}};

}  // namespace

float Evaluate(Ease ease, float t) {
    // The end points are returned as such so that every tween lands exactly on its target;
    // NaN falls into the first branch.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return Run(easing::quadraticIn, t);
        case Ease::OutQuad:
            return Run(easing::quadraticOut, t);
        case Ease::InOutQuad:
            return Run(easing::quadraticInOut, t);
        case Ease::InQuart:
            return Run(easing::quarticIn, t);
        case Ease::OutQuart:
            return Run(easing::quarticOut, t);
        case Ease::InOutQuart:
            return Run(easing::quarticInOut, t);
        case Ease::InQuint:
            return Run(easing::quinticIn, t);
        case Ease::OutQuint:
            return Run(easing::quinticOut, t);
        case Ease::InOutQuint:
            return Run(easing::quinticInOut, t);
        case Ease::InExpo:
            return RunNormalised(easing::exponentialIn, t);
        case Ease::OutExpo:
            return RunNormalised(easing::exponentialOut, t);
        case Ease::InOutExpo:
            return RunNormalised(easing::exponentialInOut, t);
        case Ease::OutElastic:
            return Run(easing::elasticOut, t);
        case Ease::Spring:
            return Spring(t);
        case Ease::InBack:
            return Run(easing::backIn, t);
        case Ease::OutBack:
            return Run(easing::backOut, t);
    }
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [ease, easeName] : kNames) {
        if (easeName == name) return ease;
    }
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    for (const auto& [candidate, name] : kNames) {
        if (candidate == ease) return name;
    }
    return "linear";
}

}  // namespace eng
