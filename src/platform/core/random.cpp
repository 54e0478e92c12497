/*
 * Numbers come from one generator shared by the whole process, built on first use from a fixed
 * seed. A draw advances that state, so adding or reordering draws changes the later results.
 * Seeding rewrites the state whole, and the registered reset does the same with the start seed.
 */
#include "platform/core/random.h"

#include <algorithm>
#include <iterator>

#include "platform/core/process_statics.h"

namespace hr {
namespace {
// xoshiro256** seeded through splitmix64: small, fast and identical on every platform,
// unlike the standard library's distributions.
struct Xoshiro {
    uint64_t s[4];
    static uint64_t splitmix(uint64_t& x) {
        uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    void seed(uint64_t v) {
        // splitmix advances v through its reference, so the four words differ and cannot all be
        // zero, a state xoshiro would never leave.
        for (uint64_t& w : s) w = splitmix(v);
    }
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t next() {
        uint64_t result = rotl(s[1] * 5, 7) * 9;
        uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }
};

constexpr uint64_t kStartSeed = 0x4861756c52757368ULL;

Xoshiro& gen() {
    static Xoshiro g = [] {
        Xoshiro x{};
        x.seed(kStartSeed);
        return x;
    }();
    return g;
}

bool atStartSeed() {
    Xoshiro fresh{};
    fresh.seed(kStartSeed);
    const Xoshiro& now = gen();
    return std::equal(std::begin(now.s), std::end(now.s), std::begin(fresh.s));
}
}  // namespace

HR_PROCESS_STATIC_WITH(
    Random, [] { gen().seed(kStartSeed); }, atStartSeed);

void Random::seed(uint64_t seed) { gen().seed(seed); }
uint64_t Random::next() { return gen().next(); }

// An empty or reversed range returns without drawing, so later numbers are unaffected.
int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first because the span can exceed int: from -2147483648 to 2147483647 it is
    // 4294967295.
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    return int(int64_t(minInclusive) + int64_t(next() % span));
}

// Keeps 53 bits, which a double holds exactly, and scales by 2^53 - 1 so the largest draw gives
// 1.0.
float Random::value() { return float(double(next() >> 11) * (1.0 / 9007199254740991.0)); }

float Random::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace hr
