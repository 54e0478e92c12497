#pragma once
// The engine's random numbers: one seedable generator for the whole game (`--seed N`), so an
// autoplay with the same seed plays the same game.

#include <cstdint>

namespace hr {

class Random {
public:
    static void seed(uint64_t seed);
    /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    static float range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1].
    static float value();
    /// The next raw 64-bit output.
    static uint64_t next();
};

}  // namespace hr
