#include "platform/engine/Random.h"

#include <random>

namespace eng {
namespace {

std::mt19937& Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
    Engine().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Reject the top draws that would make some values one draw more likely than others.
    constexpr std::uint64_t kDraws = std::uint64_t{1} << 32;
    const std::uint64_t limit = kDraws - kDraws % span;
    std::uint64_t draw = 0;
    do {
        draw = Engine()();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    // 24 random bits: every result is exact in a float and below 1.
    return static_cast<float>(Engine()() >> 8) / static_cast<float>(1u << 24);
}

}  // namespace eng
