#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

// The app's one random generator: a Mersenne Twister (seeded from the system's entropy source
// unless Seed is called). The mapping onto a range is our own, not the standard library's
// distributions, so a seed gives the same sequence with every compiler and platform; scripted
// runs rely on that.
class Random {
  public:
    static void Seed(std::uint32_t seed);
    // Uniform in [minInclusive, maxExclusive); an empty range gives minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform in [0, 1).
    static float Value();

    // Fisher-Yates with Range, so it is as reproducible as Range.
    template <typename T>
    static void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::swap(items[i - 1], items[static_cast<std::size_t>(Range(0, static_cast<int>(i)))]);
        }
    }
};

}  // namespace eng
