#include "engine/platform/random.h"

namespace stage {

namespace {

struct RandomState {
    std::mt19937 engine;
    // splitmix64 for arc4random: small, fast and well mixed.
    std::uint64_t arc4 = 0;
    // lrand48's 48-bit state.
    std::uint64_t lcg48 = 0;

    RandomState() {
        std::random_device entropy;
        seed(entropy());
    }

    void seed(std::uint32_t value) {
        engine.seed(value);
        arc4 = 0x9E3779B97F4A7C15ull ^ value;
        // srand48: the seed fills the high 32 bits, the low 16 are fixed.
        lcg48 = (static_cast<std::uint64_t>(value) << 16) | 0x330Eu;
    }
};

RandomState& state() {
    static RandomState instance;
    return instance;
}

} // namespace

std::mt19937& randomEngine() {
    return state().engine;
}

void seedRandom(std::uint32_t seed) {
    state().seed(seed);
}

int randomInt(int low, int high) {
    if (high < low)
        return low;
    std::uniform_int_distribution<int> distribution(low, high);
    return distribution(state().engine);
}

float randomFloat(float low, float high) {
    if (!(high > low))
        return low;
    std::uniform_real_distribution<float> distribution(low, high);
    // NOTE: float rounding can land exactly on high; keep the interval half-open.
    float value = distribution(state().engine);
    return value < high ? value : low;
}

std::uint32_t arc4random() {
    std::uint64_t z = (state().arc4 += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<std::uint32_t>(z >> 32);
}

long lrand48() {
    constexpr std::uint64_t kMultiplier = 0x5DEECE66Dull;
    constexpr std::uint64_t kIncrement = 0xB;
    constexpr std::uint64_t kMask = (1ull << 48) - 1;
    std::uint64_t& x = state().lcg48;
    x = (kMultiplier * x + kIncrement) & kMask;
    return static_cast<long>(x >> 17);
}

} // namespace stage
