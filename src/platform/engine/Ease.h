#pragma once
// Easing curves: the shape of a tween's progress from 0 to 1.
#include <optional>
#include <string_view>

namespace eng {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    OutElastic,
    Spring,
    InBack,   // pulls back a little before it goes
    OutBack,  // overshoots a little, then settles
};

// The eased progress at T (clamped to [0, 1]). Every curve gives exactly 0 at 0 and exactly 1
// at 1; the elastic, spring and back curves overshoot 1 in between.
float Evaluate(Ease ease, float t);

// The names used by layout files: "linear", "easeInQuad", ..., "easeOutElastic", "spring".
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace eng
